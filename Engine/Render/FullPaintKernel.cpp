/*
 * Paints a texture as a repeating, turnable tile pattern over the whole target. Draw turns each
 * texel's centred coordinate, scales it to tile units, samples the source at the fractional part
 * and lays the result over the stored colour with Over. A texel's result uses no other target
 * texel's new value, so the row bands may run in any order.
 */
#include "Engine/Render/FullPaintKernel.h"

#include <cmath>

#include "Engine/Render/Material.h"
#include "Engine/Render/RenderTexture.h"
#include "Engine/Render/RowParallel.h"
#include "Engine/Render/ShaderPass.h"

namespace Engine {
namespace {

// Alpha is straight, not premultiplied, hence the division by the resulting alpha. With both
// alphas 0.5, keep is 0.25 and a is 0.75, so the source weighs 2/3 and the target 1/3.
inline Color Over(const Color& s, const Color& d) {
    if (s.a >= 1.0f) return s;
    const float keep = d.a * (1.0f - s.a);
    const float a = s.a + keep;
    if (a <= 0.0f) return Color(0.0f, 0.0f, 0.0f, 0.0f);
    return Color((s.r * s.a + d.r * keep) / a, (s.g * s.a + d.g * keep) / a, (s.b * s.a + d.b * keep) / a, a);
}

}  // namespace

void FullPaintKernel::Draw(const PassContext& context) {
    const Texture* source = context.source != nullptr ? context.source : context.material.GetMainTexture();
    Texture& target = context.target;
    const float radius = context.material.GetFloat("_Radius");
    // The negated test also turns NaN away. The box must be set empty, since Graphics::Blit takes
    // an unset region as the whole target.
    if (source == nullptr || !(radius > 0.0f) || !std::isfinite(radius)) {
        context.changedRegion = TexelRect{};
        return;
    }
    const double radians = static_cast<double>(context.material.GetFloat("_Rotation")) * 3.14159265358979323846 / 180.0;
    // Quarter turns are exact, so a turned copy lands texel on texel.
    const float c = static_cast<float>(std::round(std::cos(radians) * 1e6) / 1e6);
    const float s = static_cast<float>(std::round(std::sin(radians) * 1e6) / 1e6);
    // Radius 0.25 gives 2: two tiles across an unturned target.
    const float inverseSide = 0.5f / radius;
    const int w = target.GetWidth(), h = target.GetHeight();
    const float iw = 1.0f / static_cast<float>(w), ih = 1.0f / static_cast<float>(h);
    RowParallel::For(0, h, w, [&](int y0, int y1) {
        for (int y = y0; y < y1; ++y) {
            const float v = (static_cast<float>(y) + 0.5f) * ih - 0.5f;
            for (int x = 0; x < w; ++x) {
                const float u = (static_cast<float>(x) + 0.5f) * iw - 0.5f;
                // Texture coordinate in the turned pattern, then within its tile.
                const float pu = (c * u - s * v + 0.5f) * inverseSide;
                const float pv = (s * u + c * v + 0.5f) * inverseSide;
                // Subtracting the floor wraps negatives too: -0.25 becomes 0.75.
                const Color tile = source->Sample({pu - std::floor(pu), pv - std::floor(pv)});
                target.StoreUnchecked(x, y, Over(tile, target.TexelUnchecked(x, y)));
            }
        }
    });
    context.changedRegion = TexelRect::Whole(w, h);
}

}  // namespace Engine
