/*
 * Paints one round stamp straight into an RGBA8 canvas on the CPU, and hands the stamp to a
 * material blit when it is not a solid, opaque dot. StampOnto tries the short path first; that
 * path checks the material, finds the changed box, fills the per-column arrays and walks the rows.
 * Each row's chord goes to a row function picked for the CPU at startup, which blends 16 texels at
 * a time. The shape table outlives a stamp and is sampled again only when the brush or its version
 * changes.
 */
#include "Scripts/BrushLD.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "Corvel/ScratchAndPaint/BrushShaders.h"
#include "Engine/Core/CpuTargets.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Render/Graphics.h"

namespace {

// One stamp's constants for the row functions. Distances are fractions of the canvas, not texels,
// and paint is already scaled to 0..255 so it blends directly with the bytes.
struct DotShape {
    float r, r2, rimStart;
    float paint[3];
};

constexpr int kBlock = 16;

// One block of texel words: the brush's alpha where the texel centre lies within the radius (the
// shape table's entry, or the soft rim's falloff without a brush), then each channel blended
// towards the paint in byte units, rounded; a texel with no alpha keeps its word.
template <bool Shaped>
[[gnu::always_inline]] inline void DotBlock(const DotShape& s, const float* dx2, const int* tx, const float* shapeRow, float dy2,
                                            std::uint32_t* px) {
    float a[kBlock];
    for (int i = 0; i < kBlock; ++i) {
        const float d2 = dx2[i] + dy2;
        float v;
        if constexpr (Shaped) {
            v = shapeRow[tx[i]];
        } else {
            // With r = 0.1 the rim starts at 0.075: at distance 0.0875 k is 0.5 and the alpha 0.5.
            // Further in, k clamps to 0 and the alpha is 1.
            const float k = std::clamp((std::sqrt(d2) - s.rimStart) / (s.r - s.rimStart), 0.0f, 1.0f);
            v = 1.0f - k * k * (3.0f - 2.0f * k);
        }
        // This cut also applies to the shape table, whose square corners lie outside the circle,
        // and it gives padded columns, at infinite distance, an alpha of 0.
        a[i] = d2 < s.r2 ? v : 0.0f;
    }
    for (int i = 0; i < kBlock; ++i) {
        const std::uint32_t t = px[i];
        const float ai = a[i];
        const float d0 = static_cast<float>(t & 0xFFu), d1 = static_cast<float>((t >> 8) & 0xFFu);
        const float d2 = static_cast<float>((t >> 16) & 0xFFu), d3 = static_cast<float>(t >> 24);
        const auto byte = [](float f) { return static_cast<std::uint32_t>(static_cast<int>(f)) & 0xFFu; };
        // The 0.5 makes the truncating cast round: 100 blended towards 200 at alpha 0.25 gives
        // 125.5, stored as 125. The fourth channel heads for 255, so painting makes the canvas
        // more opaque.
        const std::uint32_t v = byte(d0 + (s.paint[0] - d0) * ai + 0.5f) | byte(d1 + (s.paint[1] - d1) * ai + 0.5f) << 8 |
                                byte(d2 + (s.paint[2] - d2) * ai + 0.5f) << 16 | byte(d3 + (255.0f - d3) * ai + 0.5f) << 24;
        // All ones when the texel is painted, else zero, which selects the new or old word without
        // a branch in the loop.
        const std::uint32_t on = 0u - static_cast<std::uint32_t>(ai > 0.0f);
        px[i] = (v & on) | (t & ~on);
    }
}

template <bool Shaped>
[[gnu::always_inline]] inline void DotRowBody(const DotShape& s, const float* dx2, const int* tx, const float* shapeRow, float dy2,
                                              std::uint8_t* row, int n) {
    std::uint32_t px[kBlock];
    int i = 0;
    for (; i + kBlock <= n; i += kBlock) {
        // The row is a byte pointer, so memcpy moves the words without any demand on alignment or
        // aliasing.
        std::memcpy(px, row + static_cast<std::size_t>(i) * 4, sizeof(px));
        DotBlock<Shaped>(s, dx2 + i, Shaped ? tx + i : nullptr, shapeRow, dy2, px);
        std::memcpy(row + static_cast<std::size_t>(i) * 4, px, sizeof(px));
    }
    if (i < n) {
        // The last block's columns past the row read padding: the column arrays are padded.
        const std::size_t left = static_cast<std::size_t>(n - i);
        // With n = 20 one full block is done and 4 texels are left: 16 bytes are copied in and
        // out, and the other 12 words are zeros that are thrown away.
        std::fill(px, px + kBlock, 0u);
        std::memcpy(px, row + static_cast<std::size_t>(i) * 4, left * 4);
        DotBlock<Shaped>(s, dx2 + i, Shaped ? tx + i : nullptr, shapeRow, dy2, px);
        std::memcpy(row + static_cast<std::size_t>(i) * 4, px, left * 4);
    }
}

using DotRowFn = void (*)(const DotShape&, const float*, const int*, const float*, float, std::uint8_t*, int);

// The row loop built for the baseline, AVX2 and AVX-512, picked at run time: wider registers
// only (no fused multiply-add), so every build gives the same bytes.
template <bool Shaped>
void DotRow(const DotShape& s, const float* dx2, const int* tx, const float* shapeRow, float dy2, std::uint8_t* row, int n) {
    DotRowBody<Shaped>(s, dx2, tx, shapeRow, dy2, row, n);
}
#if defined(__x86_64__)
// The always_inline body is compiled again under this function's target, which is what allows the
// wider registers here.
template <bool Shaped>
[[gnu::target("avx2")]] void DotRowAvx2(const DotShape& s, const float* dx2, const int* tx, const float* shapeRow, float dy2,
                                        std::uint8_t* row, int n) {
    DotRowBody<Shaped>(s, dx2, tx, shapeRow, dy2, row, n);
}
template <bool Shaped>
[[gnu::target(ENGINE_TARGET_AVX512)]] void DotRowAvx512(const DotShape& s, const float* dx2,
                                                                                               const int* tx, const float* shapeRow,
                                                                                               float dy2, std::uint8_t* row, int n) {
    DotRowBody<Shaped>(s, dx2, tx, shapeRow, dy2, row, n);
}
#endif

template <bool Shaped>
DotRowFn BestDotRow() {
#if defined(__x86_64__)
    __builtin_cpu_init();
    // Widest first, as a CPU with AVX-512 would pass the AVX2 test too.
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512dq") &&
        __builtin_cpu_supports("avx512vl"))
        return &DotRowAvx512<Shaped>;
    if (__builtin_cpu_supports("avx2")) return &DotRowAvx2<Shaped>;
#endif
    return &DotRow<Shaped>;
}
// Filled during static initialisation, so a stamp must not run from another file's static
// initialiser, where these could still be null.
const DotRowFn kShapedDotRow = BestDotRow<true>();
const DotRowFn kRoundDotRow = BestDotRow<false>();

}  // namespace

ENGINE_CONTENT_TYPE(BrushLD) { type.Base<Ombrix::Corvel::ScratchAndPaint::Brush>(); }

// The short path declines before it writes a texel, so the blit never blends the same paint a
// second time.
void BrushLD::StampOnto(Engine::RenderTexture& target) {
    if (!StampSolidDot(target)) Engine::Graphics::Blit(nullptr, target, *paintMaterial, 0);
}

void BrushLD::RefreshShape(const Engine::Texture* brush) {
    // The pointer alone is not enough, since the same texture can change its content; the version
    // catches that. A null brush leaves the table alone because the round path doesn't read it.
    if (brush == nullptr || (brush == shapeOf_ && brush->GetVersion() == shapeVersion_ && !shape_.empty())) return;
    constexpr int n = kShapeTableSize;
    shape_.resize(static_cast<std::size_t>(n) * n);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            // Samples at cell centres: x = 0 reads u = 0.5 / 64 and x = 63 reads 63.5 / 64, so no
            // sample lies on the texture's edge.
            const glm::vec2 uv((static_cast<float>(x) + 0.5f) / n, (static_cast<float>(y) + 0.5f) / n);
            shape_[static_cast<std::size_t>(y) * n + x] = brush->Sample(uv).a;
        }
    }
    shapeOf_ = brush;
    shapeVersion_ = brush->GetVersion();
}

bool BrushLD::StampSolidDot(Engine::RenderTexture& target) {
    const Engine::Shader* shader = paintMaterial->GetShader();
    if (shader == nullptr || shader->GetName() != Ombrix::Corvel::ScratchAndPaint::BrushShaders::kPaintBlend) return false;
    const Engine::StampKernel::Params p = Engine::StampKernel::FromMaterial(*paintMaterial);
    // Differing end points mean a stroke, not a dot. The opacity tests are written as negated
    // comparisons so that NaN is declined as well.
    if (target.GetFormat() != Engine::TextureFormat::RGBA8 || p.canvas != nullptr || p.stencil != nullptr || p.from != p.to ||
        !(p.opacity >= 1.0f) || !(p.maxOpacity >= 1.0f)) {
        return false;
    }
    // A 1x1 paint texture is one colour and folds into the tint below; a larger one can vary from
    // texel to texel.
    if (p.paint != nullptr && (p.paint->GetWidth() != 1 || p.paint->GetHeight() != 1)) return false;
    Engine::Color c = p.paintColor;
    if (p.paint != nullptr) {
        const Engine::Color t = p.paint->GetPixel(0, 0);
        c = Engine::Color(c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a);
    }
    if (!(c.a >= 1.0f)) return false;
    const int w = target.GetWidth(), h = target.GetHeight();
    const Engine::TexelRect box = Engine::StampKernel::ChangedRegion(p, w, h);
    // The stamp touches no texel, which still counts as handled, so the caller doesn't blit.
    if (box.IsEmpty()) return true;
    RefreshShape(p.brush);
    DotShape dot;
    dot.r2 = p.radius * p.radius;
    dot.rimStart = p.radius * 0.75f;
    dot.r = p.radius;
    dot.paint[0] = std::clamp(c.r, 0.0f, 1.0f) * 255.0f;
    dot.paint[1] = std::clamp(c.g, 0.0f, 1.0f) * 255.0f;
    dot.paint[2] = std::clamp(c.b, 0.0f, 1.0f) * 255.0f;
    const float iw = 1.0f / static_cast<float>(w), ih = 1.0f / static_cast<float>(h);
    // Maps an offset of -radius..radius to 0..64 once 32 is added: half a radius to the right
    // lands on 48, and the full radius on 64, which is clamped to 63.
    const float inv = static_cast<float>(kShapeTableSize) * 0.5f / p.radius;
    // What depends on the column alone, once per stamp.
    const int n = box.Width();
    // Padded by a block: a row's last block reads past its end (and stores none of it).
    columnDx2_.assign(static_cast<std::size_t>(n + kBlock), std::numeric_limits<float>::infinity());
    columnTx_.assign(static_cast<std::size_t>(n + kBlock), 0);
    for (int i = 0; i < n; ++i) {
        // Columns are scaled by the width and rows by the height, so on a 512x256 canvas a radius
        // of 0.1 reaches 51.2 texels across but 25.6 down.
        const float dx = (static_cast<float>(box.x0 + i) + 0.5f) * iw - p.from.x;
        columnDx2_[static_cast<std::size_t>(i)] = dx * dx;
        columnTx_[static_cast<std::size_t>(i)] = std::clamp(static_cast<int>((dx * inv) + kShapeTableSize * 0.5f), 0, kShapeTableSize - 1);
    }
    // The dot's centre as a column index; the half texel is taken off because column x has its
    // centre at x + 0.5.
    const double fx = static_cast<double>(p.from.x) * w - 0.5;
    std::uint8_t* bytes = target.Bytes().data();
    for (int y = box.y0; y < box.y1; ++y) {
        const float dy = (static_cast<float>(y) + 0.5f) * ih - p.from.y;
        const float dy2 = dy * dy;
        // dx * dx + dy2 >= dy2: nothing in a row at or past the radius changes.
        if (!(dy2 < dot.r2)) continue;
        // The row's chord, a texel wider each side than rounding could move it.
        const double half = std::sqrt(static_cast<double>(dot.r2) - static_cast<double>(dy2)) * w;
        // For w = 100, a centre at 0.5 and a radius of 0.1, the middle row has fx = 49.5 and half
        // = 10, giving columns 38 up to but not including 62. Clamping comes before the cast
        // because converting an out-of-range double to int is undefined. Extra columns are
        // harmless: the distance test leaves them unchanged.
        const int x0 = std::max(box.x0, static_cast<int>(std::clamp(std::floor(fx - half), -2.0, static_cast<double>(w))) - 1);
        const int x1 = std::min(box.x1, static_cast<int>(std::clamp(std::ceil(fx + half), -2.0, static_cast<double>(w))) + 2);
        if (x0 >= x1) continue;
        std::uint8_t* row = bytes + (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x0)) * 4;
        // The column arrays start at the box's left edge, not at column 0.
        const int at = x0 - box.x0;
        if (p.brush != nullptr) {
            const int ty = std::clamp(static_cast<int>((dy * inv) + kShapeTableSize * 0.5f), 0, kShapeTableSize - 1);
            kShapedDotRow(dot, columnDx2_.data() + at, columnTx_.data() + at, shape_.data() + static_cast<std::size_t>(ty) * kShapeTableSize, dy2,
                         row, x1 - x0);
        } else {
            kRoundDotRow(dot, columnDx2_.data() + at, nullptr, nullptr, dy2, row, x1 - x0);
        }
    }
    // The texels were written through the raw byte pointer, so the target has to be told which
    // region changed.
    target.MarkChanged(box);
    return true;
}
