/*
 * Gathers triangles in a CPU array and sends them to the GPU in Flush, one draw call for each
 * flush that has something to draw. The transform and the texture belong to the whole batch, so
 * Begin and SetTexture first draw what was queued under the old values. The usual order is Begin,
 * SetTexture, the Add calls and a last Flush; triangles still queued at destruction are not drawn.
 */
#include "Engine/Platform/Gpu/QuadBatch.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include <cstddef>

#include "Engine/Platform/Gpu/GlProgram.h"

namespace Engine::Platform {
namespace {

// The locations 0 to 6 must match the attribute setup in the constructor. Positions arrive already
// in the space that uViewProjection expects, as there is no model matrix.
const char* kQuadVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aEffect;
layout(location = 4) in vec4 aEffect2;
layout(location = 5) in vec4 aMaskRect;
layout(location = 6) in vec2 aMaskLocal;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
out vec4 vEffect;
out vec4 vEffect2;
out vec4 vMaskRect;
out vec2 vMaskLocal;
void main() {
    vUv = aUv;
    vColor = aColor;
    vEffect = aEffect;
    vEffect2 = aEffect2;
    vMaskRect = aMaskRect;
    vMaskLocal = aMaskLocal;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Grey is applied first, then the shine on top of it, then the mask, which touches only alpha. A
// shine of width 0.2 and softness 0.5 is full within 0.05 of its centre and gone at 0.1; softness
// must be above zero, since smoothstep needs two different edges. For the mask, edge is the
// distance to the nearest side, negative outside: with a fade width of 4, a point 1 unit inside
// keeps a quarter of its alpha, and a width of 0 cuts hard.
const char* kQuadFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec4 vEffect;
in vec4 vEffect2;
in vec4 vMaskRect;
in vec2 vMaskLocal;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    vec4 c = texture(uTexture, vUv) * vColor;
    c.rgb = mix(c.rgb, vec3(dot(c.rgb, vec3(0.299, 0.587, 0.114))), vEffect.x);
    if (vEffect.w > 0.0) {
        // The band: full inside, a soft edge over the softness share of its half width.
        float halfWidth = vEffect.w * 0.5;
        float band = 1.0 - smoothstep(halfWidth * (1.0 - vEffect2.x), halfWidth, abs(vEffect.y - vEffect.z));
        vec3 highlight = mix(c.rgb, vec3(1.0), vEffect2.z);
        c.rgb = min(c.rgb + band * vEffect2.y * highlight, vec3(1.0));
    }
    if (vEffect2.w >= 0.0) {
        vec2 p = vMaskLocal;
        float edge = min(min(p.x - vMaskRect.x, vMaskRect.z - p.x), min(p.y - vMaskRect.y, vMaskRect.w - p.y));
        c.a *= vEffect2.w > 0.0 ? clamp(edge / vEffect2.w, 0.0, 1.0) : step(0.0, edge);
    }
    fragColor = c;
}
)";

}  // namespace

QuadBatch::QuadBatch() : program_(std::make_unique<GlProgram>(kQuadVertex, kQuadFragment, "batch")) {
    uViewProjection_ = program_->Uniform("uViewProjection");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    // The buffer has to be bound before the pointers are set, because each glVertexAttribPointer
    // call records the current array buffer in the vertex array.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, effect)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, effect2)));
    glEnableVertexAttribArray(5);
    glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, maskRect)));
    glEnableVertexAttribArray(6);
    glVertexAttribPointer(6, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, maskLocal)));
    glBindVertexArray(0);
    glGenSamplers(1, &clampSampler_);
    glSamplerParameteri(clampSampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(clampSampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(clampSampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(clampSampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

// Needs the GL context to be current, as does the release of program_ that follows this body. It
// is defined here because the header only forward-declares GlProgram.
QuadBatch::~QuadBatch() {
    glDeleteSamplers(1, &clampSampler_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

// The flush comes before the assignment so that queued triangles keep the transform they were
// added under. The texture carries over from the previous use.
void QuadBatch::Begin(const glm::mat4& viewProjection) {
    Flush();
    viewProjection_ = viewProjection;
}

// Setting the same texture again costs nothing, so callers may set it before each quad.
void QuadBatch::SetTexture(unsigned texture) {
    if (texture != texture_) Flush();
    texture_ = texture;
}

// Splits the quad along the diagonal from corner 0 to corner 2, so the corners must run round the
// outline. The effect fields keep their defaults: no grey, no shine, no mask.
void QuadBatch::AddQuad(const glm::vec3 (&corners)[4], const glm::vec2 (&uvs)[4], const glm::vec4& color) {
    const Vertex v[4] = {{corners[0], uvs[0], color}, {corners[1], uvs[1], color}, {corners[2], uvs[2], color},
                         {corners[3], uvs[3], color}};
    AddTriangle(v[0], v[1], v[2]);
    AddTriangle(v[0], v[2], v[3]);
}

void QuadBatch::AddTriangle(const Vertex& a, const Vertex& b, const Vertex& c) {
    vertices_.push_back(a);
    vertices_.push_back(b);
    vertices_.push_back(c);
}

void QuadBatch::Flush() {
    if (vertices_.empty()) return;
    program_->Use();
    glUniformMatrix4fv(uViewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection_));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glBindSampler(0, clampSampler_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Giving the buffer new storage on each flush lets the driver keep the old contents for draws
    // still under way instead of waiting for them.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    glBindVertexArray(0);
    // A bound sampler object overrides the texture's own wrap and filter settings, so leaving it
    // on unit 0 would affect whatever is drawn next.
    glBindSampler(0, 0);
    // Keeps the array's capacity, so later batches of similar size need no allocation.
    vertices_.clear();
    ++drawCalls_;
}

}  // namespace Engine::Platform
