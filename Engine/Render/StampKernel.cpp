#include "Engine/Render/StampKernel.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "Engine/Render/Material.h"
#include "Engine/Render/RenderTexture.h"
#include "Engine/Render/RowParallel.h"
#include "Engine/Render/ShaderPass.h"

namespace Engine {

StampKernel::Params StampKernel::FromMaterial(const Material& m) {
    Params p;
    const glm::vec4 from = m.GetVector("_From"), to = m.GetVector("_To");
    p.from = {from.x, from.y};
    p.to = {to.x, to.y};
    p.radius = m.GetFloat("_Radius");
    p.opacity = m.FindValue("_Opacity") != nullptr ? m.GetFloat("_Opacity") : m.GetFloat("_StepOpacity");
    p.maxOpacity = m.FindValue("_MaxOpacity") != nullptr ? m.GetFloat("_MaxOpacity") : 1.0f;
    p.paintColor = m.FindValue("_PaintColor") != nullptr ? m.GetColor("_PaintColor") : Color::White();
    p.paint = m.GetTexture("_Paint");
    p.brush = m.GetTexture("_Brush");
    p.stencil = m.GetTexture("_Stencil");
    p.inverseStencil = m.GetFloat("_InverseStencil") >= 0.5f;
    return p;
}

StampKernel::Region StampKernel::ChangedRegion(const Params& p, int width, int height) {
    if (!(p.radius > 0.0f) || !(p.opacity > 0.0f)) return {};
    const glm::vec2 mn = glm::min(p.from, p.to) - p.radius, mx = glm::max(p.from, p.to) + p.radius;
    // A texel changes only when its centre ((i + 0.5) / size) lies within the radius; one
    // texel of margin absorbs rounding.
    auto lo = [](float v, int size) { return std::clamp(static_cast<int>(std::floor(v * size - 0.5f)) - 1, 0, size); };
    auto hi = [](float v, int size) { return std::clamp(static_cast<int>(std::ceil(v * size - 0.5f)) + 2, 0, size); };
    Region r{lo(mn.x, width), lo(mn.y, height), hi(mx.x, width), hi(mx.y, height)};
    if (r.x0 >= r.x1 || r.y0 >= r.y1) return {};
    return r;
}

void StampKernel::DrawRows(const Params& p, Texture& target, int x0, int x1, int y0, int y1) {
    const int w = target.GetWidth(), h = target.GetHeight();
    const float iw = 1.0f / static_cast<float>(w), ih = 1.0f / static_cast<float>(h);
    const glm::vec2 seg = p.to - p.from;
    const float segLen2 = glm::dot(seg, seg);
    const float r = p.radius, rimStart = r * 0.75f, inv2r = 0.5f / std::max(r, 1e-12f);
    for (int y = y0; y < y1; ++y) {
        const float v = (static_cast<float>(y) + 0.5f) * ih;
        for (int x = x0; x < x1; ++x) {
            const glm::vec2 uv{(static_cast<float>(x) + 0.5f) * iw, v};
            const float t = segLen2 > 0.0f ? std::clamp(glm::dot(uv - p.from, seg) / segLen2, 0.0f, 1.0f) : 0.0f;
            const glm::vec2 closest = p.from + seg * t;
            const glm::vec2 d = uv - closest;
            const float dist = std::sqrt(glm::dot(d, d));
            if (!(dist < r)) continue;
            float a;
            if (p.brush != nullptr) {
                a = p.brush->Sample(d * inv2r + 0.5f).a;
            } else {
                const float k = std::clamp((dist - rimStart) / (r - rimStart), 0.0f, 1.0f);
                a = 1.0f - k * k * (3.0f - 2.0f * k);
            }
            if (p.stencil != nullptr) {
                const float s = p.stencil->Sample(uv).a;
                a *= p.inverseStencil ? 1.0f - s : s;
            }
            a *= p.opacity;
            if (!(a > 0.0f)) continue;
            a = std::min(a, 1.0f);
            Color c = p.paintColor;
            if (p.paint != nullptr) {
                const Color s = p.paint->Sample(uv);
                c = {c.r * s.r, c.g * s.g, c.b * s.b, c.a * s.a};
            }
            Color dst = target.TexelUnchecked(x, y);
            dst.r += (c.r - dst.r) * a;
            dst.g += (c.g - dst.g) * a;
            dst.b += (c.b - dst.b) * a;
            if (dst.a < p.maxOpacity) dst.a = std::min(p.maxOpacity, dst.a + (p.maxOpacity - dst.a) * a * c.a);
            target.StoreUnchecked(x, y, dst);
        }
    }
}

void StampKernel::Draw(const PassContext& context) {
    const Params p = FromMaterial(context.material);
    Texture& target = context.target;
    const Region r = ChangedRegion(p, target.GetWidth(), target.GetHeight());
    RowParallel::For(r.y0, r.y1, r.x1 - r.x0, [&](int a, int b) { DrawRows(p, target, r.x0, r.x1, a, b); });
}

void StampKernel::DrawFullTarget(const Params& p, Texture& target) {
    if (!(p.radius > 0.0f)) return;
    DrawRows(p, target, 0, target.GetWidth(), 0, target.GetHeight());
    target.MarkChanged();
}

}  // namespace Engine
