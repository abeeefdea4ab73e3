/*
 * Draws each lawn as many instances of one small blade strip, with the shape, cutting, bending and
 * sway worked out in the vertex shader. Draw culls the lawn first, then has Prepare find or build
 * its vertex array and refresh the root buffer, and finally sets the uniforms and issues one
 * instanced draw. Entries are keyed by renderer id and hold a version number, so roots are
 * uploaded again only after they change. Creation, drawing and destruction need a current GL
 * context.
 */
#include "Engine/Platform/Gpu/GrassPass.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include <array>
#include <vector>

#include "Engine/Platform/Gpu/GlProgram.h"
#include "Engine/Platform/Gpu/TextureCache.h"
#include "Engine/Render/GrassRenderer.h"
#include "Engine/Render/Material.h"

namespace Engine::Platform {
namespace {

// The order must match the names array in the constructor, and kCount (11) must not exceed the
// size of at_.
enum At { kViewProjection, kPivot, kBound, kCut, kBend, kBase, kTip, kHeight, kWidth, kLight, kTime, kCount };

// One blade as a strip: (side -1..1, height 0..1), narrowing to the tip.
constexpr std::array<float, 14> kBlade = {-1.0f, 0.0f, 1.0f, 0.0f, -0.75f, 0.4f, 0.75f, 0.4f, -0.4f, 0.75f, 0.4f, 0.75f, 0.0f, 1.0f};

// A root at uPivot maps to uv 0.5 and one at uPivot + uBound to 1, so uBound holds half sizes, its
// y serving world z. A mask of 0.35 or less keeps 12% of the height, 0.5 keeps 56%, 0.65 or more
// all of it. The hash depends only on the root, so a blade keeps its angle, shade and height
// factor (0.7 to 1.3) between frames. Bend and sway grow with t squared, which leaves the root
// fixed and moves the tip most.
const char* kGrassVertex = R"(#version 330 core
layout(location = 0) in vec2 aBlade;
layout(location = 1) in vec3 aRoot;
uniform mat4 uViewProjection;
uniform vec3 uPivot;
uniform vec2 uBound;
uniform sampler2D uCut;
uniform sampler2D uBend;
uniform float uHeight;
uniform float uWidth;
uniform float uTime;
out float vHeight;
out float vShade;
float Hash(vec2 p) { return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453); }
void main() {
    vec2 uv = (aRoot.xz - uPivot.xz) / (2.0 * max(abs(uBound), vec2(1e-6))) + 0.5;
    float grass = texture(uCut, uv).r;
    // Cut blades shrink to a stub, so a mown strip reads as short lawn, not bare soil.
    float keep = mix(0.12, 1.0, smoothstep(0.35, 0.65, grass));
    float h = Hash(aRoot.xz);
    float height = uHeight * keep * (0.7 + 0.6 * h);
    float angle = h * 6.2831853;
    vec2 across = vec2(cos(angle), sin(angle));
    vec4 bend = texture(uBend, uv);
    vec2 away = (bend.rg * 2.0 - 1.0) * bend.b;
    float sway = sin(uTime * 1.7 + aRoot.x * 0.9 + aRoot.z * 0.6) * 0.06;
    float t = aBlade.y;
    vec3 p = aRoot;
    p.xz += across * aBlade.x * uWidth * (1.0 - 0.5 * t);
    p.xz += (away * 0.8 + vec2(sway, sway * 0.5)) * height * t * t;
    p.y += height * t * (1.0 - 0.5 * length(away));
    vHeight = t * keep;
    vShade = 0.85 + 0.3 * h;
    gl_Position = uViewProjection * vec4(p, 1.0);
}
)";

// Light pointing straight down gives sun 1.0, level or upward light 0.8. Alpha is written as 1, so
// blades are opaque whatever the material's alpha.
const char* kGrassFragment = R"(#version 330 core
in float vHeight;
in float vShade;
uniform vec4 uBase;
uniform vec4 uTip;
uniform vec3 uLight;
out vec4 fragColor;
void main() {
    vec3 c = mix(uBase.rgb, uTip.rgb, clamp(vHeight, 0.0, 1.0)) * vShade;
    float sun = 0.8 + 0.2 * clamp(-uLight.y, 0.0, 1.0);
    fragColor = vec4(c * sun, 1.0);
}
)";

// Whether any part of the box may be in view: false only when all eight corners lie beyond
// one clip plane.
bool MayBeVisible(const Bounds& b, const glm::mat4& viewProjection) {
    const glm::vec3 mn = b.GetMin(), mx = b.GetMax();
    std::array<glm::vec4, 8> clip;
    for (int i = 0; i < 8; ++i) {
        // The bits of i choose min or max per axis: i = 5 (binary 101) takes max x, min y, max z.
        const glm::vec3 c((i & 1) ? mx.x : mn.x, (i & 2) ? mx.y : mn.y, (i & 4) ? mx.z : mn.z);
        clip[static_cast<std::size_t>(i)] = viewProjection * glm::vec4(c, 1.0f);
    }
    for (int axis = 0; axis < 3; ++axis) {
        for (const float side : {-1.0f, 1.0f}) {
            bool allOut = true;
            // Compares with w instead of dividing by it, so corners behind the camera need no
            // special case. A box outside the view that no single plane separates still counts as
            // visible, which costs a draw but never drops a lawn in view.
            for (const glm::vec4& c : clip) allOut = allOut && side * c[axis] > c.w;
            if (allOut) return false;
        }
    }
    return true;
}

}  // namespace

GrassPass::GrassPass(TextureCache& textures)
    : textures_(textures), program_(std::make_unique<GlProgram>(kGrassVertex, kGrassFragment, "grass")) {
    const GlProgram& p = *program_;
    const char* names[kCount] = {"uViewProjection", "uPivot", "uBound", "uCut", "uBend", "uBase", "uTip", "uHeight", "uWidth", "uLight", "uTime"};
    // A uniform missing from the program gives -1, which the glUniform calls silently ignore.
    for (int i = 0; i < kCount; ++i) at_[i] = p.Uniform(names[i]);
    glGenBuffers(1, &bladeVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, bladeVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sizeof(kBlade)), kBlade.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

GrassPass::~GrassPass() {
    for (auto& [id, e] : entries_) {
        glDeleteVertexArrays(1, &e.vao);
        glDeleteBuffers(1, &e.instances);
    }
    glDeleteBuffers(1, &bladeVbo_);
}

unsigned GrassPass::ProgramId() const { return program_->Id(); }

const float* GrassPass::BladeStrip(int& vertexCount) {
    // 14 floats at two per vertex make 7 vertices. The returned pointer refers to static data that
    // the caller must not free.
    vertexCount = static_cast<int>(kBlade.size() / 2);
    return kBlade.data();
}

GrassPass::Entry& GrassPass::Prepare(const GrassRenderer& renderer) {
    // Lawns that are gone give their buffers back.
    for (auto it = entries_.begin(); it != entries_.end();) {
        // This sweep runs only when some lawn is prepared, so a dead lawn's buffers last until
        // then.
        if (it->second.renderer.IsAlive()) {
            ++it;
            continue;
        }
        glDeleteVertexArrays(1, &it->second.vao);
        glDeleteBuffers(1, &it->second.instances);
        it = entries_.erase(it);
    }
    // A new id gets a default Entry, whose vao of 0 marks it as not yet set up.
    Entry& e = entries_[renderer.GetId()];
    const std::vector<glm::vec3>& roots = renderer.GetPositions();
    if (e.vao == 0) {
        e.renderer = Ref<GrassRenderer>(const_cast<GrassRenderer*>(&renderer));
        glGenVertexArrays(1, &e.vao);
        glGenBuffers(1, &e.instances);
        glBindVertexArray(e.vao);
        // glVertexAttribPointer records the buffer bound at that moment, so each bind has to come
        // before its pointer call.
        glBindBuffer(GL_ARRAY_BUFFER, bladeVbo_);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
        glBindBuffer(GL_ARRAY_BUFFER, e.instances);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(glm::vec3), nullptr);
        // Moves to the next root once per blade, while attribute 0 steps through the strip's
        // vertices.
        glVertexAttribDivisor(1, 1);
        glBindVertexArray(0);
        // Any value other than the current version would do: it forces the first upload just
        // below.
        e.version = renderer.GetPositionsVersion() + 1;
    }
    if (e.version != renderer.GetPositionsVersion()) {
        glBindBuffer(GL_ARRAY_BUFFER, e.instances);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(roots.size() * sizeof(glm::vec3)), roots.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        e.version = renderer.GetPositionsVersion();
        // Draw takes the blade count from here, so it always matches what was last uploaded.
        e.count = static_cast<int>(roots.size());
        ++uploads_;
    }
    return e;
}

bool GrassPass::Draw(const GrassRenderer& renderer, const glm::mat4& viewProjection, const glm::vec3& lightDirection, float time) {
    // Culling comes before Prepare, so a lawn out of view uploads nothing until it is seen.
    if (renderer.InstanceCount <= 0 || !MayBeVisible(renderer.GetWorldBounds(), viewProjection)) return false;
    Entry& e = Prepare(renderer);
    if (e.count == 0) return false;
    const Material* m = renderer.GetSharedMaterial();
    // Without a material the lawn uses a pivot at the origin, half sizes of 1 and a plain green;
    // the tip falls back to the base colour.
    const glm::vec4 pivot = m ? m->GetVector("_PivotPosWS") : glm::vec4(0.0f);
    const glm::vec4 bound = m ? m->GetVector("_BoundSize") : glm::vec4(1.0f);
    const Color base = m ? m->GetColor() : Color(0.2f, 0.5f, 0.15f, 1.0f);
    const Color tip = m && m->HasProperty("_TipColor") ? m->GetColor("_TipColor") : base;
    program_->Use();
    glUniformMatrix4fv(at_[kViewProjection], 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3f(at_[kPivot], pivot.x, pivot.y, pivot.z);
    glUniform2f(at_[kBound], bound.x, bound.y);
    glUniform4f(at_[kBase], base.r, base.g, base.b, base.a);
    glUniform4f(at_[kTip], tip.r, tip.g, tip.b, tip.a);
    glUniform1f(at_[kHeight], renderer.BladeHeight);
    glUniform1f(at_[kWidth], renderer.BladeWidth);
    glUniform3f(at_[kLight], lightDirection.x, lightDirection.y, lightDirection.z);
    glUniform1f(at_[kTime], time);
    // The samplers take unit numbers, which must match the GL_TEXTURE4 and GL_TEXTURE5 bindings
    // below. Unit 0 is made active again afterwards.
    glUniform1i(at_[kCut], 4);
    glUniform1i(at_[kBend], 5);
    glActiveTexture(GL_TEXTURE4);
    glBindTexture(GL_TEXTURE_2D, textures_.Get(m ? m->GetTexture("_CutTexture") : nullptr));
    glActiveTexture(GL_TEXTURE5);
    glBindTexture(GL_TEXTURE_2D, textures_.Get(renderer.GetBendingTexture()));
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(e.vao);
    // Seven strip vertices make 5 triangles per blade, so 1000 roots draw 5000 triangles in one
    // call.
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, static_cast<GLsizei>(kBlade.size() / 2), static_cast<GLsizei>(e.count));
    glBindVertexArray(0);
    ++draws_;
    return true;
}

}  // namespace Engine::Platform
