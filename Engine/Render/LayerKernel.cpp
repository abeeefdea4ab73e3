/*
 * Blends one texture over another on the CPU, with colours not premultiplied by alpha. Draw
 * chooses the source and hands the whole target to DrawRegion, which clips the box, splits its
 * rows with RowParallel and blends in bytes or in float Color depending on size and format. The
 * box that comes back is also the one marked as changed.
 */
#include "Engine/Render/LayerKernel.h"

#include <cstdint>

#include "Engine/Render/Material.h"
#include "Engine/Render/RenderTexture.h"
#include "Engine/Render/RowParallel.h"
#include "Engine/Render/ShaderPass.h"

namespace Engine {
namespace {

// Source over destination for one RGBA8 texel, in integer arithmetic rounded to nearest.
inline void OverBytes(const std::uint8_t* s, std::uint8_t* d) {
    const unsigned sa = s[3];
    if (sa == 255) {
        d[0] = s[0], d[1] = s[1], d[2] = s[2], d[3] = 255;
        return;
    }
    if (sa == 0) return;
    const unsigned da = d[3];
    // Source alpha 128 over an opaque texel keeps (255 * 127 + 127) / 255 = 127, so outA is 255;
    // colour 200 over 100 then gives (25600 + 12700 + 127) / 255 = 150.
    const unsigned keep = (da * (255u - sa) + 127u) / 255u;  // destination alpha left under the layer
    // At least 1, because sa == 0 has returned above, so the division below is defined.
    const unsigned outA = sa + keep;
    for (int c = 0; c < 3; ++c) d[c] = static_cast<std::uint8_t>((s[c] * sa + d[c] * keep + outA / 2u) / outA);
    d[3] = static_cast<std::uint8_t>(outA);
}

inline Color Over(const Color& s, const Color& d) {
    const float keep = d.a * (1.0f - s.a);
    const float a = s.a + keep;
    // Two fully transparent texels would divide zero by zero.
    if (a <= 0.0f) return Color(0.0f, 0.0f, 0.0f, 0.0f);
    return Color((s.r * s.a + d.r * keep) / a, (s.g * s.a + d.g * keep) / a, (s.b * s.a + d.b * keep) / a, a);
}

}  // namespace

TexelRect LayerKernel::DrawRegion(const Texture& source, Texture& target, const TexelRect& region) {
    const int w = target.GetWidth(), h = target.GetHeight();
    const TexelRect box = region.Clipped(w, h);
    // A texture cannot be layered onto itself: the empty box tells the caller that nothing was
    // written.
    if (box.IsEmpty() || &source == &target) return {};
    const bool sameSize = source.GetWidth() == w && source.GetHeight() == h;
    // Only here do both textures share the byte layout and the texel index that OverBytes relies
    // on.
    if (sameSize && source.GetFormat() == TextureFormat::RGBA8 && target.GetFormat() == TextureFormat::RGBA8) {
        const std::uint8_t* from = source.Bytes().data();
        std::uint8_t* to = target.Bytes().data();
        RowParallel::For(box.y0, box.y1, box.Width(), [&](int y0, int y1) {
            for (int y = y0; y < y1; ++y) {
                const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
                for (int x = box.x0; x < box.x1; ++x) {
                    const std::size_t at = (row + static_cast<std::size_t>(x)) * 4u;
                    OverBytes(from + at, to + at);
                }
            }
        });
    } else {
        const float iw = 1.0f / static_cast<float>(w), ih = 1.0f / static_cast<float>(h);
        RowParallel::For(box.y0, box.y1, box.Width(), [&](int y0, int y1) {
            for (int y = y0; y < y1; ++y) {
                const float v = (static_cast<float>(y) + 0.5f) * ih;
                for (int x = box.x0; x < box.x1; ++x) {
                    // The half texel aims at the centre: x = 1 in a target 4 wide samples at 1.5 /
                    // 4 = 0.375.
                    const Color s = sameSize ? source.TexelUnchecked(x, y) : source.Sample({(static_cast<float>(x) + 0.5f) * iw, v});
                    target.StoreUnchecked(x, y, Over(s, target.TexelUnchecked(x, y)));
                }
            }
        });
    }
    target.MarkChanged(box);
    return box;
}

void LayerKernel::Draw(const PassContext& context) {
    // A source given with the pass wins over the material's main texture.
    const Texture* source = context.source != nullptr ? context.source : context.material.GetMainTexture();
    if (source == nullptr) {
        context.changedRegion = TexelRect{};
        return;
    }
    context.changedRegion = DrawRegion(*source, context.target, TexelRect::Whole(context.target.GetWidth(), context.target.GetHeight()));
}

}  // namespace Engine
