/*
 * Scatters grass blades over a rectangular lawn and keeps a texture of how tagged renderers bend
 * them. The transform's position is the lawn's centre and its x and z scale are half extents;
 * ToLawn maps world points to the 0..1 square that the cut and bending textures share. OnEnable
 * creates the bending texture and hands it to the material, and UpdateBending then redraws just
 * the boxes that were or are now covered. Blade positions are built on demand and cached until the
 * count, position or scale changes.
 */
#include "Engine/Render/GrassRenderer.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Random.h"

namespace Engine {
namespace {

// No bend: red and green hold the direction around a midpoint of 128, blue the strength.
constexpr std::uint8_t kNeutral[4] = {128, 128, 0, 255};

glm::vec3 LawnScale(const Transform& t) { return t.GetLocalScale(); }

}  // namespace

Bounds GrassRenderer::GetWorldBounds() const {
    const Transform* t = GetTransform();
    const glm::vec3 p = t->GetPosition(), s = LawnScale(*t);
    // Absolute values keep the box valid when a negative scale mirrors the lawn.
    const glm::vec3 half(std::abs(s.x), BladeHeight * 0.5f, std::abs(s.z));
    return Bounds(p + glm::vec3(0.0f, BladeHeight * 0.5f, 0.0f), half * 2.0f);
}

void GrassRenderer::OnEnable() {
    Renderer::OnEnable();
    // Enabling again keeps the existing texture, and lastBoxes_ still tells which of its texels to
    // reset.
    if (!bending_) {
        bending_ = std::make_unique<RenderTexture>(kBendingSize, kBendingSize, TextureFormat::RGBA8, "GrassBendingRT");
        bending_->SetFilterMode(FilterMode::Bilinear);
        bending_->SetWrapMode(WrapMode::Clamp);
        std::vector<std::uint8_t>& bytes = bending_->Bytes();
        for (std::size_t i = 0; i < bytes.size(); i += 4) std::copy(kNeutral, kNeutral + 4, bytes.begin() + static_cast<long>(i));
        bending_->MarkChanged();
    }
    // Must follow the creation above, as the material receives the raw bending_ pointer.
    UpdateMaterial();
}

void GrassRenderer::UpdateMaterial() {
    Material* m = GetMaterial();
    if (m == nullptr) return;
    const Transform* t = GetTransform();
    const glm::vec3 p = t->GetPosition(), s = LawnScale(*t);
    m->SetVector("_PivotPosWS", {p.x, p.y, p.z, 0.0f});
    m->SetVector("_BoundSize", {s.x, s.z, 0.0f, 0.0f});
    m->SetTexture("_GrassBendingRT", bending_.get());
}

// The texture is kept in the material alone, which is where GetCutTexture looks it up.
void GrassRenderer::SetCutTexture(Texture* cutTexture) {
    UpdateMaterial();
    if (Material* m = GetMaterial()) m->SetTexture("_CutTexture", cutTexture);
}

Texture* GrassRenderer::GetCutTexture() const {
    const Material* m = GetSharedMaterial();
    return m ? m->GetTexture("_CutTexture") : nullptr;
}

// The inverse of the scatter in GetPositions: with p.x = 2 and s.x = 10, world x = 7 gives 5 / 20
// + 0.5 = 0.75. Points off the lawn fall outside 0..1, and callers clamp or clip them. The 1e-6
// floor prevents division by zero on a flattened lawn.
glm::vec2 GrassRenderer::ToLawn(const glm::vec3& world) const {
    const Transform* t = GetTransform();
    const glm::vec3 p = t->GetPosition(), s = LawnScale(*t);
    const float sx = std::abs(s.x) > 1e-6f ? s.x : 1e-6f, sz = std::abs(s.z) > 1e-6f ? s.z : 1e-6f;
    return {(world.x - p.x) / (2.0f * sx) + 0.5f, (world.z - p.z) / (2.0f * sz) + 0.5f};
}

bool GrassRenderer::IsCutAt(const glm::vec3& world) const {
    const Texture* cut = GetCutTexture();
    if (cut == nullptr) return false;
    // Points beyond the lawn take the state of its nearest edge.
    const glm::vec2 uv = glm::clamp(ToLawn(world), glm::vec2(0.0f), glm::vec2(1.0f));
    return cut->Sample(uv).r < 0.5f;
}

const std::vector<glm::vec3>& GrassRenderer::GetPositions() const {
    const Transform* t = GetTransform();
    const glm::vec3 p = t->GetPosition(), s = LawnScale(*t);
    const int count = std::max(InstanceCount, 0);
    // Exact comparison is intended: any move or rescale, however small, rebuilds the list.
    if (count == madeCount_ && p == madeFor_ && s == madeForScale_) return positions_;
    // Reseeding on each rebuild repeats the same sequence, so blades keep their relative places
    // when the lawn moves, and a larger count adds to the earlier blades. Drawing x before z is
    // part of that layout.
    Random random(kPositionSeed);
    positions_.resize(static_cast<std::size_t>(count));
    for (glm::vec3& blade : positions_) {
        const float r1 = random.Range(-1.0f, 1.0f);
        const float r2 = random.Range(-1.0f, 1.0f);
        blade = {p.x + r1 * s.x, p.y, p.z + r2 * s.z};
    }
    madeCount_ = count, madeFor_ = p, madeForScale_ = s;
    // Rises only on a rebuild, so a changed number means the positions differ from those read
    // before.
    ++positionsVersion_;
    return positions_;
}

void GrassRenderer::UpdateBending() {
    RenderTexture* tex = bending_.get();
    if (tex == nullptr) return;
    const int size = tex->GetWidth();
    std::vector<std::uint8_t>& bytes = tex->Bytes();
    TexelRect changed;
    // Gathers erased and redrawn boxes alike, so texels a renderer has just left are marked as
    // well.
    for (const TexelRect& box : lastBoxes_) {
        for (int y = box.y0; y < box.y1; ++y) {
            for (int x = box.x0; x < box.x1; ++x) {
                std::copy(kNeutral, kNeutral + 4, bytes.begin() + (static_cast<long>(y) * size + x) * 4);
            }
        }
        changed = changed.United(box);
    }
    boxes_.clear();
    for (const Renderer* r : Renderer::GetEnabled()) {
        if (r == this || !r->GetSceneObject()->CompareTag(kBendingTag)) continue;
        const Bounds b = r->GetWorldBounds();
        const glm::vec2 lo = ToLawn(b.GetMin()), hi = ToLawn(b.GetMax());
        const glm::vec2 centre = (lo + hi) * 0.5f;
        const auto fs = static_cast<float>(size);
        // Min and max are taken again because a negative lawn scale swaps lo and hi. The end is
        // exclusive with one texel to spare: at size 100, a span of 0.25 to 0.5 gives 25 to 51.
        const TexelRect box = TexelRect{static_cast<int>(std::floor(std::min(lo.x, hi.x) * fs)),
                                        static_cast<int>(std::floor(std::min(lo.y, hi.y) * fs)),
                                        static_cast<int>(std::ceil(std::max(lo.x, hi.x) * fs)) + 1,
                                        static_cast<int>(std::ceil(std::max(lo.y, hi.y) * fs)) + 1}
                                  .Clipped(size, size);
        if (box.IsEmpty()) continue;
        // Keeps the division below finite for bounds with no width or depth.
        const glm::vec2 half = glm::max(glm::abs(hi - lo) * 0.5f, glm::vec2(1e-4f));
        for (int y = box.y0; y < box.y1; ++y) {
            for (int x = box.x0; x < box.x1; ++x) {
                const glm::vec2 uv((static_cast<float>(x) + 0.5f) / fs, (static_cast<float>(y) + 0.5f) / fs);
                const glm::vec2 d = (uv - centre) / half;
                const float len = glm::length(d);
                // Full strength at the centre, falling to 0 on the ellipse inscribed in the
                // bounds; the box's corners stay untouched.
                const float strength = std::clamp(1.0f - len, 0.0f, 1.0f);
                if (strength <= 0.0f) continue;
                const glm::vec2 dir = len > 1e-4f ? d / len : glm::vec2(0.0f);
                std::uint8_t* texel = bytes.data() + (static_cast<long>(y) * size + x) * 4;
                // Maps -1..1 to 1..255, with 0 landing on the neutral 128. Where renderers
                // overlap, the last one sets the direction while blue keeps the greatest strength.
                texel[0] = static_cast<std::uint8_t>(std::lround(127.5f + 127.0f * dir.x));
                texel[1] = static_cast<std::uint8_t>(std::lround(127.5f + 127.0f * dir.y));
                texel[2] = std::max(texel[2], static_cast<std::uint8_t>(std::lround(255.0f * strength)));
            }
        }
        boxes_.push_back(box);
        changed = changed.United(box);
    }
    // This call's boxes become the ones to erase next time, and the old vector's storage is
    // reused.
    std::swap(lastBoxes_, boxes_);
    if (!changed.IsEmpty()) tex->MarkChanged(changed);
}

}  // namespace Engine
