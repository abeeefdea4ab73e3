#include "Engine/Platform/Gpu/MeshPass.h"

#include <epoxy/gl.h>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <string>

#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Mesh/MeshFilter.h"
#include "Engine/Particles/ParticleSystem.h"
#include "Engine/Particles/ParticleSystemRenderer.h"
#include "Engine/Platform/Gpu/GlProgram.h"
#include "Engine/Platform/Gpu/MeshCache.h"
#include "Engine/Platform/Gpu/QuadBatch.h"
#include "Engine/Platform/Gpu/TextureCache.h"
#include "Engine/Platform/Gpu/Utf8Decode.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Light.h"
#include "Engine/Render/LineRenderer.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Render/TextMesh.h"
#include "Engine/UI/Font.h"
#include "Engine/UI/FontLibrary.h"

namespace Engine::Platform {
namespace {

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec2 aUv1;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec4 uMainST;
uniform vec4 uDetailST;
out vec3 vNormal;
out vec2 vUv;
out vec2 vDetailUv;
out vec4 vColor;
void main() {
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv * uMainST.xy + uMainST.zw;
    vDetailUv = aUv * uDetailST.xy + uDetailST.zw;
    vColor = aColor;
    gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0);
}
)";

// uMode: 0 unlit, 1 lit (Lambert with ambient), 2 toon (two light bands).
const char* kFragment = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
in vec2 vDetailUv;
in vec4 vColor;
uniform sampler2D uMainTex;
uniform sampler2D uDetailTex;
uniform vec4 uColor;
uniform float uDetailMix;
uniform int uMode;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
    vec4 albedo = texture(uMainTex, vUv) * uColor * vColor;
    albedo.rgb = mix(albedo.rgb, albedo.rgb * texture(uDetailTex, vDetailUv).rgb, uDetailMix);
    if (uMode != 0) {
        float ndl = max(dot(normalize(vNormal), -uLightDirection), 0.0);
        if (uMode == 2) ndl = ndl > 0.5 ? 1.0 : 0.55;
        albedo.rgb *= uAmbient + uLightColor * ndl;
    }
    fragColor = albedo;
}
)";

constexpr int kTransparentFrom = 2500;

int ModeOf(const Material* material) {
    const Shader* shader = material ? material->GetShader() : nullptr;
    if (!shader) return 1;
    const std::string& name = shader->GetName();
    if (name.find("Unlit") != std::string::npos) return 0;
    if (name.find("Toon") != std::string::npos) return 2;
    return 1;
}

glm::vec4 ToVec(const Color& c) { return {c.r, c.g, c.b, c.a}; }

}  // namespace

struct MeshPass::Item {
    const Renderer* renderer;
    int queue;
    float distance;
};

MeshPass::MeshPass(TextureCache& textures, MeshCache& meshes, QuadBatch& batch)
    : textures_(textures), meshes_(meshes), batch_(batch), program_(std::make_unique<GlProgram>(kVertex, kFragment, "mesh")) {
    program_->Use();
    glUniform1i(program_->Uniform("uMainTex"), 0);
    glUniform1i(program_->Uniform("uDetailTex"), 1);
}

MeshPass::~MeshPass() = default;

std::vector<MeshPass::Item> MeshPass::Collect(Runtime& runtime, const Camera& camera) const {
    std::vector<Item> items;
    const glm::vec3 eye = camera.GetTransform()->GetPosition();
    for (Scene* scene : runtime.GetScenes().GetLoadedScenes()) {
        for (Renderer* r : scene->FindAll<Renderer>()) {
            if (!r->IsActiveAndEnabled() || !camera.IsLayerVisible(r->GetSceneObject()->GetLayer())) continue;
            const Material* m = r->GetSharedMaterial();
            // Lines, sprites and labels blend by default; meshes are opaque unless their material says.
            int queue = m ? m->GetRenderQueue() : (dynamic_cast<const MeshRenderer*>(r) ? Shader::kGeometryQueue : Shader::kTransparentQueue);
            items.push_back({r, queue, glm::length(r->GetWorldBounds().center - eye)});
        }
    }
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        const bool ta = a.queue >= kTransparentFrom, tb = b.queue >= kTransparentFrom;
        if (ta != tb) return tb;
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.renderer->sortingOrder != b.renderer->sortingOrder) return a.renderer->sortingOrder < b.renderer->sortingOrder;
        return ta ? a.distance > b.distance : a.distance < b.distance;
    });
    return items;
}

void MeshPass::Draw(Runtime& runtime, const Camera& camera, glm::ivec2 drawableSize) {
    const Rect px = camera.GetPixelRect();
    const int x = static_cast<int>(px.x), y = static_cast<int>(px.y);
    const int w = std::min(static_cast<int>(px.width), drawableSize.x - x), h = std::min(static_cast<int>(px.height), drawableSize.y - y);
    if (w <= 0 || h <= 0) return;
    glViewport(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    glDepthMask(GL_TRUE);
    if (camera.clearFlags == Camera::ClearFlags::SolidColor || camera.clearFlags == Camera::ClearFlags::Skybox) {
        const Color& c = camera.backgroundColor;
        glClearColor(c.r, c.g, c.b, c.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (camera.clearFlags == Camera::ClearFlags::Depth) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);

    viewProjection_ = camera.GetProjectionMatrix() * camera.GetViewMatrix();
    program_->Use();
    glUniformMatrix4fv(program_->Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection_));
    SetLight(runtime);
    batch_.Begin(viewProjection_);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Engine space is left-handed (+Z forward, +X right): the view matrix mirrors it into GL's
    // right-handed space, so front faces, counter-clockwise in the engine, arrive clockwise.
    glFrontFace(GL_CW);
    drawn_ = 0;
    for (const Item& item : Collect(runtime, camera)) {
        const bool transparent = item.queue >= kTransparentFrom;
        if (transparent) {
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
        } else {
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
        }
        if (auto* mesh = dynamic_cast<const MeshRenderer*>(item.renderer)) {
            glEnable(GL_CULL_FACE);
            DrawMesh(*mesh);
        } else {
            // Strips and labels are seen from both sides.
            glDisable(GL_CULL_FACE);
            if (auto* line = dynamic_cast<const LineRenderer*>(item.renderer)) DrawLine(*line, camera);
            else if (auto* sprite = dynamic_cast<const SpriteRenderer*>(item.renderer)) DrawSprite(*sprite);
            else if (auto* text = dynamic_cast<const TextMesh*>(item.renderer)) DrawText(*text, runtime);
            else if (auto* particles = dynamic_cast<const ParticleSystemRenderer*>(item.renderer)) DrawParticles(*particles, camera);
            else continue;
            batch_.Flush();
        }
        ++drawn_;
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glDisable(GL_DEPTH_TEST);
}

void MeshPass::SetLight(Runtime& runtime) {
    glm::vec3 direction{0.0f, -1.0f, 0.0f};
    glm::vec3 color{0.0f};
    for (Scene* scene : runtime.GetScenes().GetLoadedScenes()) {
        for (Light* light : scene->FindAll<Light>()) {
            if (!light->IsActiveAndEnabled() || light->type != Light::Type::Directional) continue;
            direction = glm::normalize(light->GetDirection());
            color = glm::vec3(light->color.r, light->color.g, light->color.b) * light->intensity;
            break;
        }
        if (color != glm::vec3(0.0f)) break;
    }
    // Without a light, lit materials show their colours flat rather than black.
    const glm::vec3 ambient = color == glm::vec3(0.0f) ? glm::vec3(1.0f) : glm::vec3(0.4f);
    glUniform3fv(program_->Uniform("uLightDirection"), 1, glm::value_ptr(direction));
    glUniform3fv(program_->Uniform("uLightColor"), 1, glm::value_ptr(color));
    glUniform3fv(program_->Uniform("uAmbient"), 1, glm::value_ptr(ambient));
}

void MeshPass::DrawMesh(const MeshRenderer& renderer) {
    auto* filter = renderer.GetComponent<MeshFilter>();
    const MeshCache::GpuMesh* gpu = filter ? meshes_.Get(filter->GetSharedMesh()) : nullptr;
    if (gpu) DrawSubMeshes(*gpu, renderer.GetSharedMaterials(), renderer.GetTransform()->GetLocalToWorldMatrix());
}

void MeshPass::BindMaterial(const Material* m) {
    const glm::vec2 scale = m ? m->GetTextureScale() : glm::vec2(1.0f), offset = m ? m->GetTextureOffset() : glm::vec2(0.0f);
    const glm::vec2 detailScale = m ? m->GetTextureScale("_DetailTex") : glm::vec2(1.0f);
    const glm::vec2 detailOffset = m ? m->GetTextureOffset("_DetailTex") : glm::vec2(0.0f);
    const Texture* detail = m ? m->GetTexture("_DetailTex") : nullptr;
    glUniform4fv(program_->Uniform("uColor"), 1, glm::value_ptr(ToVec(m ? m->GetColor() : Color::White())));
    glUniform4f(program_->Uniform("uMainST"), scale.x, scale.y, offset.x, offset.y);
    glUniform4f(program_->Uniform("uDetailST"), detailScale.x, detailScale.y, detailOffset.x, detailOffset.y);
    glUniform1f(program_->Uniform("uDetailMix"), detail ? (m->HasProperty("_DetailMix") ? m->GetFloat("_DetailMix") : 1.0f) : 0.0f);
    glUniform1i(program_->Uniform("uMode"), ModeOf(m));
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, textures_.Get(detail));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textures_.Get(m ? m->GetMainTexture() : nullptr));
}

void MeshPass::DrawSubMeshes(const MeshCache::GpuMesh& gpu, const std::vector<Ref<Material>>& materials, const glm::mat4& model) {
    program_->Use();
    const glm::mat3 normal = glm::inverseTranspose(glm::mat3(model));
    glUniformMatrix4fv(program_->Uniform("uModel"), 1, GL_FALSE, glm::value_ptr(model));
    glUniformMatrix3fv(program_->Uniform("uNormalMatrix"), 1, GL_FALSE, glm::value_ptr(normal));
    glBindVertexArray(gpu.vao);
    for (std::size_t i = 0; i < gpu.subMeshes.size(); ++i) {
        BindMaterial(materials.empty() ? nullptr : materials[std::min(i, materials.size() - 1)].Get());
        const auto& sub = gpu.subMeshes[i];
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(sub.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<std::size_t>(sub.indexStart) * sizeof(std::uint32_t)));
    }
    glBindVertexArray(0);
}

void MeshPass::DrawParticles(const ParticleSystemRenderer& renderer, const Camera& camera) {
    const auto* system = renderer.GetComponent<ParticleSystem>();
    if (!system || system->GetParticles().empty()) return;
    const bool local = system->main.simulationSpace == ParticleSystem::SimulationSpace::Local;
    const glm::mat4 toWorld = local ? renderer.GetTransform()->GetLocalToWorldMatrix() : glm::mat4(1.0f);
    if (renderer.renderMode == ParticleSystemRenderer::RenderMode::Mesh) {
        const MeshCache::GpuMesh* gpu = meshes_.Get(renderer.mesh.Get());
        if (!gpu) return;
        for (const ParticleSystem::Particle& p : system->GetParticles()) {
            const glm::mat4 model = toWorld * glm::translate(glm::mat4(1.0f), p.position) *
                                    glm::mat4_cast(glm::quat(p.rotation)) * glm::scale(glm::mat4(1.0f), glm::vec3(p.size));
            DrawSubMeshes(*gpu, renderer.GetSharedMaterials(), model);
        }
        return;
    }
    const Material* m = renderer.GetSharedMaterial();
    const glm::vec4 tint = ToVec(m ? m->GetColor() : Color::White());
    batch_.SetTexture(textures_.Get(m ? m->GetMainTexture() : nullptr));
    const glm::quat facing = camera.GetTransform()->GetRotation();
    const glm::vec3 right = facing * glm::vec3(1, 0, 0), up = facing * glm::vec3(0, 1, 0);
    const glm::vec2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (const ParticleSystem::Particle& p : system->GetParticles()) {
        const glm::vec3 centre(toWorld * glm::vec4(p.position, 1.0f));
        const float half = p.size * 0.5f, c = std::cos(p.rotation.z), s = std::sin(p.rotation.z);
        // The quad turns by the particle's z rotation in the screen plane.
        const glm::vec3 x = (right * c + up * s) * half, y = (up * c - right * s) * half;
        const glm::vec3 corners[4] = {centre - x - y, centre - x + y, centre + x + y, centre + x - y};
        batch_.AddQuad(corners, uvs, ToVec(p.color) * tint);
    }
}

void MeshPass::DrawLine(const LineRenderer& renderer, const Camera& camera) {
    std::vector<glm::vec3> points = renderer.GetWorldPositions();
    if (points.size() < 2) return;
    if (renderer.loop) points.push_back(points.front());
    const Material* m = renderer.GetSharedMaterial();
    const Color tint = m ? m->GetColor() : Color::White();
    batch_.SetTexture(textures_.Get(m ? m->GetMainTexture() : nullptr));
    const glm::vec3 eye = camera.GetTransform()->GetPosition();
    const std::size_t n = points.size();
    std::vector<glm::vec3> sides(n);
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec3 tangent = points[std::min(i + 1, n - 1)] - points[i > 0 ? i - 1 : 0];
        glm::vec3 side = glm::cross(tangent, eye - points[i]);
        const float len = glm::length(side);
        const float t = static_cast<float>(i) / static_cast<float>(n - 1);
        sides[i] = len > 1e-6f ? side / len * (renderer.GetWidthAt(t) * 0.5f) : glm::vec3(0.0f);
    }
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const float t0 = static_cast<float>(i) / static_cast<float>(n - 1), t1 = static_cast<float>(i + 1) / static_cast<float>(n - 1);
        const glm::vec4 c0 = ToVec(Color::Lerp(renderer.startColor, renderer.endColor, t0)) * ToVec(tint);
        const glm::vec4 c1 = ToVec(Color::Lerp(renderer.startColor, renderer.endColor, t1)) * ToVec(tint);
        const QuadBatch::Vertex a{points[i] - sides[i], {t0, 0}, c0}, b{points[i] + sides[i], {t0, 1}, c0};
        const QuadBatch::Vertex c{points[i + 1] + sides[i + 1], {t1, 1}, c1}, d{points[i + 1] - sides[i + 1], {t1, 0}, c1};
        batch_.AddTriangle(a, b, c);
        batch_.AddTriangle(a, c, d);
    }
}

void MeshPass::DrawSprite(const SpriteRenderer& renderer) {
    const Texture* texture = renderer.texture.Get();
    if (!texture) return;
    const glm::vec2 half = renderer.GetLocalSize() * 0.5f;
    const Rect px = renderer.GetPixelRect();
    const glm::vec2 size(static_cast<float>(texture->GetWidth()), static_cast<float>(texture->GetHeight()));
    glm::vec2 uv0 = px.Min() / size, uv1 = px.Max() / size;
    if (renderer.flipX) std::swap(uv0.x, uv1.x);
    if (renderer.flipY) std::swap(uv0.y, uv1.y);
    const glm::mat4 m = renderer.GetTransform()->GetLocalToWorldMatrix();
    const auto at = [&m](float x, float y) { return glm::vec3(m * glm::vec4(x, y, 0.0f, 1.0f)); };
    const glm::vec3 corners[4] = {at(-half.x, -half.y), at(-half.x, half.y), at(half.x, half.y), at(half.x, -half.y)};
    const glm::vec2 uvs[4] = {{uv0.x, uv0.y}, {uv0.x, uv1.y}, {uv1.x, uv1.y}, {uv1.x, uv0.y}};
    const Material* material = renderer.GetSharedMaterial();
    batch_.SetTexture(textures_.Get(texture));
    batch_.AddQuad(corners, uvs, ToVec(renderer.color) * ToVec(material ? material->GetColor() : Color::White()));
}

void MeshPass::DrawText(const TextMesh& renderer, Runtime& runtime) {
    Font* font = runtime.GetService<FontLibrary>().GetDefault();
    if (!font || renderer.text.empty() || renderer.fontSize <= 0) return;
    const int size = renderer.fontSize;
    const Font::Metrics metrics = font->GetMetrics(size);
    const float lineHeight = metrics.LineHeight() * renderer.lineSpacing;
    // Lay out in atlas pixels first; the atlas may grow while glyphs are rendered.
    struct Placed {
        Rect box;
        Rect atlas;
    };
    std::vector<std::vector<Placed>> lines(1);
    std::vector<float> widths(1, 0.0f);
    char32_t previous = 0;
    for (char32_t cp : DecodeUtf8(renderer.text)) {
        if (cp == U'\n') {
            lines.emplace_back();
            widths.push_back(0.0f);
            previous = 0;
            continue;
        }
        if (previous) widths.back() += font->GetKerning(size, previous, cp);
        const Font::Glyph& g = font->GetGlyph(size, cp);
        lines.back().push_back({Rect(widths.back() + g.box.x, g.box.y, g.box.width, g.box.height), g.atlasRect});
        widths.back() += g.advance;
        previous = cp;
    }
    const Texture2D* atlas = font->GetAtlas(size);
    if (!atlas) return;
    const float scale = renderer.characterSize / metrics.LineHeight();
    const float total = lineHeight * static_cast<float>(lines.size());
    const int anchor = static_cast<int>(renderer.anchor);
    const float column = static_cast<float>(anchor % 3), row = static_cast<float>(anchor / 3);  // 0 upper/left .. 2 lower/right
    const float maxWidth = *std::max_element(widths.begin(), widths.end());
    const float top = total * (row * 0.5f);
    const glm::mat4 m = renderer.GetTransform()->GetLocalToWorldMatrix();
    const auto at = [&](float x, float y) { return glm::vec3(m * glm::vec4(x * scale, y * scale, 0.0f, 1.0f)); };
    const glm::vec2 atlasSize(static_cast<float>(atlas->GetWidth()), static_cast<float>(atlas->GetHeight()));
    batch_.SetTexture(textures_.Get(atlas));
    const Material* material = renderer.GetSharedMaterial();
    const glm::vec4 color = ToVec(renderer.color) * ToVec(material ? material->GetColor() : Color::White());
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const float align = static_cast<float>(renderer.alignment) * 0.5f;  // 0 left, 0.5 centre, 1 right
        const float x0 = -maxWidth * column * 0.5f + (maxWidth - widths[l]) * align;
        const float baseline = top - metrics.ascent - lineHeight * static_cast<float>(l);
        for (const Placed& p : lines[l]) {
            const glm::vec2 b0(x0 + p.box.x, baseline + p.box.y), b1 = b0 + p.box.Size();
            const glm::vec2 a0 = p.atlas.Min() / atlasSize, a1 = p.atlas.Max() / atlasSize;
            const glm::vec3 corners[4] = {at(b0.x, b0.y), at(b0.x, b1.y), at(b1.x, b1.y), at(b1.x, b0.y)};
            const glm::vec2 uvs[4] = {{a0.x, a0.y}, {a0.x, a1.y}, {a1.x, a1.y}, {a1.x, a0.y}};
            batch_.AddQuad(corners, uvs, color);
        }
    }
}

}  // namespace Engine::Platform
