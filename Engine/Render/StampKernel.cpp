#include "Engine/Render/StampKernel.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>

#include <glm/common.hpp>

#include "Engine/Core/CpuTargets.h"
#include "Engine/Core/Log.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/RenderTexture.h"
#include "Engine/Render/RowParallel.h"
#include "Engine/Render/ShaderPass.h"

namespace Engine {
namespace {

// Per-pass constants of the stamp's shape.
struct Shape {
    float iw, ih;
    glm::vec2 from, seg;
    float segLen2, r, rimStart;
    float inv2r;
};

Shape MakeShape(const StampKernel::Params& p, int width, int height) {
    Shape s;
    s.iw = 1.0f / static_cast<float>(width);
    s.ih = 1.0f / static_cast<float>(height);
    s.from = p.from;
    s.seg = p.to - p.from;
    s.segLen2 = s.seg.x * s.seg.x + s.seg.y * s.seg.y;
    s.r = p.radius;
    s.rimStart = p.radius * 0.75f;
    s.inv2r = 0.5f / std::max(p.radius, 1e-12f);
    return s;
}

// Distance from the texel centre (ux, v) to the segment, with the offset (dx, dy) from its
// closest point. Shared by both evaluations so they round alike.
inline float Distance(const Shape& s, float ux, float v, float& dx, float& dy) {
    const float t = s.segLen2 > 0.0f
                        ? std::clamp(((ux - s.from.x) * s.seg.x + (v - s.from.y) * s.seg.y) / s.segLen2, 0.0f, 1.0f)
                        : 0.0f;
    dx = ux - (s.from.x + s.seg.x * t);
    dy = v - (s.from.y + s.seg.y * t);
    return std::sqrt(dx * dx + dy * dy);
}

// The disc's soft rim: full inside three quarters of the radius, a smoothstep to 0 at it.
inline float Falloff(const Shape& s, float dist) {
    const float k = std::clamp((dist - s.rimStart) / (s.r - s.rimStart), 0.0f, 1.0f);
    return 1.0f - k * k * (3.0f - 2.0f * k);
}

inline float Centre(int i, float inv) { return (static_cast<float>(i) + 0.5f) * inv; }

// ToByte without branches, for row loops: the same bytes for every input, NaN included.
inline std::uint8_t ToByteRow(float v) {
    v = v > 0.0f ? v : 0.0f;
    v = v < 1.0f ? v : 1.0f;
    return static_cast<std::uint8_t>(static_cast<int>(v * 255.0f + 0.5f));
}

// One row segment in planar floats.
constexpr int kChunk = 256;
struct Span {
    float a[kChunk];
    float r[kChunk], g[kChunk], b[kChunk], al[kChunk];
    float cr[kChunk], cg[kChunk], cb[kChunk], ca[kChunk];
};

// Texel access of one storage format, unpacked into four floats (as TexelUnchecked does).
template <TextureFormat F>
struct Texels;
template <>
struct Texels<TextureFormat::RGBA8> {
    using Type = std::uint8_t;
    static constexpr int kStride = 4;
    static void Load(const std::uint8_t* p, float& r, float& g, float& b, float& a) {
        std::uint32_t v;
        std::memcpy(&v, p, 4);
        constexpr float k = 1.0f / 255.0f;
        r = static_cast<float>(v & 0xFFu) * k;
        g = static_cast<float>((v >> 8) & 0xFFu) * k;
        b = static_cast<float>((v >> 16) & 0xFFu) * k;
        a = static_cast<float>(v >> 24) * k;
    }
    static void Store(std::uint8_t* p, float r, float g, float b, float a) {
        const std::uint32_t v = std::uint32_t{ToByteRow(r)} | std::uint32_t{ToByteRow(g)} << 8 |
                                std::uint32_t{ToByteRow(b)} << 16 | std::uint32_t{ToByteRow(a)} << 24;
        std::memcpy(p, &v, 4);
    }
};
static_assert(std::endian::native == std::endian::little, "RGBA8 texels are read as little-endian words");
template <>
struct Texels<TextureFormat::RGBAFloat> {
    using Type = float;
    static constexpr int kStride = 4;
    static void Load(const float* p, float& r, float& g, float& b, float& a) { r = p[0], g = p[1], b = p[2], a = p[3]; }
    static void Store(float* p, float r, float g, float b, float a) { p[0] = r, p[1] = g, p[2] = b, p[3] = a; }
};
template <>
struct Texels<TextureFormat::RFloat> {
    using Type = float;
    static constexpr int kStride = 1;
    static void Load(const float* p, float& r, float& g, float& b, float& a) { r = p[0], g = 0.0f, b = 0.0f, a = 1.0f; }
    static void Store(float* p, float r, float, float, float) { p[0] = r; }
};

// Row y's storage, const when the texture is.
template <TextureFormat F, class T>
auto* RowData(T& t, int y) {
    const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(t.GetWidth()) * Texels<F>::kStride;
    if constexpr (F == TextureFormat::RGBA8) return t.Bytes().data() + at;
    else return t.Floats().data() + at;
}

// Reads n texels of row y from x0 into the span's colour planes.
template <TextureFormat F>
void LoadRow(const Texture& t, int x0, int y, int n, Span& s) {
    const auto* row = RowData<F>(t, y) + static_cast<std::size_t>(x0) * Texels<F>::kStride;
    for (int i = 0; i < n; ++i) Texels<F>::Load(row + static_cast<std::size_t>(i) * Texels<F>::kStride, s.r[i], s.g[i], s.b[i], s.al[i]);
}

template <TextureFormat F>
void StoreRow(Texture& t, int x0, int y, int n, const Span& s) {
    auto* row = RowData<F>(t, y) + static_cast<std::size_t>(x0) * Texels<F>::kStride;
    for (int i = 0; i < n; ++i) Texels<F>::Store(row + static_cast<std::size_t>(i) * Texels<F>::kStride, s.r[i], s.g[i], s.b[i], s.al[i]);
}

using LoadFn = void (*)(const Texture&, int, int, int, Span&);
using StoreFn = void (*)(Texture&, int, int, int, const Span&);

// Everything one pass needs, chosen once.
struct Pass {
    const StampKernel::Params* p;
    Shape shape;
    Texture* target;
    const Texture* dst;  // what the stamp blends over: the canvas or the target
    LoadFn load;
    StoreFn store;
    TexelRect box;
    bool pointOnly;  // a single point: each row's covered texels are one run, found up front
    const struct ByteFit* interior = nullptr;  // the interior in integers, when it fits (byte canvases)
};

// Stamp alpha of n texels of row y from x0 into s.a (0 where nothing is written).
void RowAlpha(const Pass& pass, int x0, int y, int n, Span& s) {
    const StampKernel::Params& p = *pass.p;
    const Shape& sh = pass.shape;
    const float v = Centre(y, sh.ih);
    if (p.brush == nullptr) {
        for (int i = 0; i < n; ++i) {
            float dx, dy;
            const float dist = Distance(sh, Centre(x0 + i, sh.iw), v, dx, dy);
            const float a = Falloff(sh, dist);
            s.a[i] = dist < sh.r ? a : 0.0f;
        }
    } else {
        for (int i = 0; i < n; ++i) {
            float dx, dy;
            const float dist = Distance(sh, Centre(x0 + i, sh.iw), v, dx, dy);
            s.a[i] = dist < sh.r ? p.brush->Sample(glm::vec2(dx, dy) * sh.inv2r + 0.5f).a : 0.0f;
        }
    }
    if (p.stencil != nullptr) {
        for (int i = 0; i < n; ++i) {
            if (s.a[i] == 0.0f) continue;
            const float st = p.stencil->Sample({Centre(x0 + i, sh.iw), v}).a;
            s.a[i] *= p.inverseStencil ? 1.0f - st : st;
        }
    }
    const float opacity = p.opacity;
    for (int i = 0; i < n; ++i) {
        const float a = s.a[i] * opacity;
        s.a[i] = a > 0.0f ? std::min(a, 1.0f) : 0.0f;
    }
}

void RowColour(const Pass& pass, int x0, int y, int n, Span& s) {
    const StampKernel::Params& p = *pass.p;
    const Color c = p.paintColor;
    if (p.paint == nullptr) {
        std::fill(s.cr, s.cr + n, c.r);
        std::fill(s.cg, s.cg + n, c.g);
        std::fill(s.cb, s.cb + n, c.b);
        std::fill(s.ca, s.ca + n, c.a);
        return;
    }
    const float v = Centre(y, pass.shape.ih);
    for (int i = 0; i < n; ++i) {
        const Color t = s.a[i] > 0.0f ? p.paint->Sample({Centre(x0 + i, pass.shape.iw), v}) : Color::Clear();
        s.cr[i] = c.r * t.r;
        s.cg[i] = c.g * t.g;
        s.cb[i] = c.b * t.b;
        s.ca[i] = c.a * t.a;
    }
}

// Bitwise select: several conditional writes on one condition only vectorise this way.
inline std::uint32_t Mask(bool c) { return 0u - static_cast<std::uint32_t>(c); }
inline float Select(std::uint32_t mask, float x, float y) {
    return std::bit_cast<float>((std::bit_cast<std::uint32_t>(x) & mask) | (std::bit_cast<std::uint32_t>(y) & ~mask));
}

// Blends the paint over the loaded texels where the stamp's alpha is positive; the alpha grows
// towards maxOpacity and never past it.
void RowBlend(float maxOpacity, int n, Span& s) {
    for (int i = 0; i < n; ++i) {
        const float a = s.a[i];
        const float r = s.r[i], g = s.g[i], b = s.b[i], al = s.al[i];
        const float cr = s.cr[i], cg = s.cg[i], cb = s.cb[i], ca = s.ca[i];
        const std::uint32_t on = Mask(a > 0.0f);
        const float grown = al + (maxOpacity - al) * a * ca;
        const float capped = Select(Mask(grown < maxOpacity), grown, maxOpacity);
        s.r[i] = Select(on, r + (cr - r) * a, r);
        s.g[i] = Select(on, g + (cg - g) * a, g);
        s.b[i] = Select(on, b + (cb - b) * a, b);
        s.al[i] = Select(on & Mask(al < maxOpacity), capped, al);
    }
}

// The run of row y's texels whose centres lie within `radius` of the point, in [box.x0,
// box.x1), grown by `margin` texels each side (shrunk for a negative margin); empty when none.
void Chord(const Pass& pass, int y, double radius, double margin, int& x0, int& x1) {
    const Shape& sh = pass.shape;
    const double dy = static_cast<double>(Centre(y, sh.ih)) - sh.from.y;
    const double half2 = radius * radius - dy * dy;
    x0 = x1 = pass.box.x0;
    if (!(radius > 0.0) || half2 < -1e-5 * radius * radius) return;
    const double half = std::sqrt(std::max(half2, 0.0));
    const double w = pass.target->GetWidth();
    const double lo = std::ceil((sh.from.x - half) * w - 0.5 - margin), hi = std::floor((sh.from.x + half) * w - 0.5 + margin) + 1.0;
    const double bx0 = pass.box.x0, bx1 = pass.box.x1;
    if (!(lo < hi) || hi <= bx0 || lo >= bx1) return;
    x0 = static_cast<int>(std::max(lo, bx0));
    x1 = static_cast<int>(std::min(hi, bx1));
}

// Blends a plain colour into texels [x0, x1) of row y in one loop: the common stamp (no brush,
// stencil, paint texture or canvas). `Interior`: every texel is known to lie inside the
// soft rim, where the falloff is exactly 1.
template <TextureFormat F, bool Interior>
[[gnu::always_inline]] inline void PlainRun(const Pass& pass, int x0, int x1, int y) {
    const StampKernel::Params& p = *pass.p;
    const Shape sh = pass.shape;
    const float v = Centre(y, sh.ih);
    const float cr = p.paintColor.r, cg = p.paintColor.g, cb = p.paintColor.b, ca = p.paintColor.a;
    const float opacity = p.opacity, maxOpacity = p.maxOpacity;
    const float inner = std::min(opacity, 1.0f);
    typename Texels<F>::Type* row = RowData<F>(*pass.target, y);
    for (int x = x0; x < x1; ++x) {
        float a;
        if constexpr (Interior) {
            a = inner;
        } else {
            float dx, dy;
            const float dist = Distance(sh, Centre(x, sh.iw), v, dx, dy);
            const float shaped = (dist < sh.r ? Falloff(sh, dist) : 0.0f) * opacity;
            a = shaped > 0.0f ? std::min(shaped, 1.0f) : 0.0f;
        }
        float r, g, b, al;
        typename Texels<F>::Type* t = row + static_cast<std::size_t>(x) * Texels<F>::kStride;
        Texels<F>::Load(t, r, g, b, al);
        // Inside, the alpha is the positive opacity: every texel is written.
        const std::uint32_t on = Interior ? ~0u : Mask(a > 0.0f);
        const float grown = al + (maxOpacity - al) * a * ca;
        const float capped = Select(Mask(grown < maxOpacity), grown, maxOpacity);
        Texels<F>::Store(t, Select(on, r + (cr - r) * a, r), Select(on, g + (cg - g) * a, g), Select(on, b + (cb - b) * a, b),
                         Select(on & Mask(al < maxOpacity), capped, al));
    }
}

// Rows shorter than this run in one loop: three short loops cost more in their ends than the
// inner run saves.
constexpr int kMinSplitRun = 96;

template <TextureFormat F>
[[gnu::always_inline]] inline void PlainRowsBody(const Pass& pass, int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
        int rx0 = pass.box.x0, rx1 = pass.box.x1;
        if (!pass.pointOnly) {
            PlainRun<F, false>(pass, rx0, rx1, y);
            continue;
        }
        // Past the chord nothing changes; inside the inner chord (a texel in from the soft
        // rim) the falloff needs no evaluation.
        Chord(pass, y, pass.shape.r, 1.0, rx0, rx1);
        if (rx1 - rx0 < kMinSplitRun) {
            PlainRun<F, false>(pass, rx0, rx1, y);
            continue;
        }
        int ix0 = rx0, ix1 = rx0;
        Chord(pass, y, pass.shape.rimStart * (1.0 - 1e-5), -1.0, ix0, ix1);
        ix0 = std::clamp(ix0, rx0, rx1);
        ix1 = std::clamp(ix1, ix0, rx1);
        PlainRun<F, false>(pass, rx0, ix0, y);
        PlainRun<F, true>(pass, ix0, ix1, y);
        PlainRun<F, false>(pass, ix1, rx1, y);
    }
}

// The same loops built for the baseline and for AVX2, picked at run time. AVX2 here adds wider
// registers only (no fused multiply-add), so both give the same bits.
template <TextureFormat F>
void PlainRows(const Pass& pass, int y0, int y1) {
    PlainRowsBody<F>(pass, y0, y1);
}
#if defined(__x86_64__)
template <TextureFormat F>
[[gnu::target("avx2")]] void PlainRowsAvx2(const Pass& pass, int y0, int y1) {
    PlainRowsBody<F>(pass, y0, y1);
}
const bool kHasAvx2 = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
}();
#endif

using RowsFn = void (*)(const Pass&, int, int);

template <TextureFormat F>
RowsFn PlainRowsBest() {
#if defined(__x86_64__)
    if (kHasAvx2) return &PlainRowsAvx2<F>;
#endif
    return &PlainRows<F>;
}

// RGBA8 stamps of plain colour, the canvases' common case: each row's covered run in blocks of
// kBlock texels held as plain arrays, so every loop below has a fixed trip count and vectorises.
// The alpha is a constant across blocks that lie inside the soft rim. Bit for bit the texels
// PlainRun gives: the same operations in the same order, and a texel the stamp does not reach
// is stored back unchanged (a byte survives its trip through float exactly).
constexpr int kBlock = 16;

struct PlainColour {
    float cr, cg, cb, ca, opacity, maxOpacity, inner;
};

inline PlainColour PlainColourOf(const StampKernel::Params& p) {
    return {p.paintColor.r, p.paintColor.g, p.paintColor.b, p.paintColor.a, p.opacity, p.maxOpacity, std::min(p.opacity, 1.0f)};
}

inline float Shaped(const Shape& sh, float opacity, float dist) {
    const float shaped = (dist < sh.r ? Falloff(sh, dist) : 0.0f) * opacity;
    return shaped > 0.0f ? std::min(shaped, 1.0f) : 0.0f;
}

// The texel word t (RGBA, little-endian) with the paint blended in at alpha a; t itself where
// a is not positive.
[[gnu::always_inline]] inline std::uint32_t BlendWord(std::uint32_t t, float a, const PlainColour& c) {
    constexpr float k = 1.0f / 255.0f;
    const float r = static_cast<float>(t & 0xFFu) * k;
    const float g = static_cast<float>((t >> 8) & 0xFFu) * k;
    const float b = static_cast<float>((t >> 16) & 0xFFu) * k;
    const float al = static_cast<float>(t >> 24) * k;
    const float grown = al + (c.maxOpacity - al) * a * c.ca;
    const float capped = Select(Mask(grown < c.maxOpacity), grown, c.maxOpacity);
    const float outA = Select(Mask(al < c.maxOpacity), capped, al);
    const std::uint32_t v = std::uint32_t{ToByteRow(r + (c.cr - r) * a)} | std::uint32_t{ToByteRow(g + (c.cg - g) * a)} << 8 |
                            std::uint32_t{ToByteRow(b + (c.cb - b) * a)} << 16 | std::uint32_t{ToByteRow(outA)} << 24;
    const std::uint32_t on = Mask(a > 0.0f);
    return (v & on) | (t & ~on);
}

// One block of texels starting at x of the row at centre v. Mode: 0 the stamp's interior (constant
// alpha), 1 around a point, 2 along a segment.
template <int Mode>
[[gnu::always_inline]] inline void BlendBlock(const Shape& sh, const PlainColour& c, float v, int x, std::uint32_t* px) {
    float a[kBlock];
    if constexpr (Mode == 0) {
        for (int i = 0; i < kBlock; ++i) a[i] = c.inner;
    } else if constexpr (Mode == 1) {
        // Around a point the closest point is the point itself (Distance with t = 0).
        const float dy = v - sh.from.y, dy2 = dy * dy;
        for (int i = 0; i < kBlock; ++i) {
            const float dx = Centre(x + i, sh.iw) - sh.from.x;
            a[i] = Shaped(sh, c.opacity, std::sqrt(dx * dx + dy2));
        }
    } else {
        for (int i = 0; i < kBlock; ++i) {
            float dx, dy;
            a[i] = Shaped(sh, c.opacity, Distance(sh, Centre(x + i, sh.iw), v, dx, dy));
        }
    }
    for (int i = 0; i < kBlock; ++i) px[i] = BlendWord(px[i], a[i], c);
}

// Texels [x0, x1) of a row: read from `from` (the canvas, or the target itself), written to `to`.
template <int Mode>
[[gnu::always_inline]] inline void BlendRun(const Shape& sh, const PlainColour& c, float v, const std::uint8_t* from, std::uint8_t* to, int x0,
                                            int x1) {
    int x = x0;
    std::uint32_t px[kBlock];
    for (; x + kBlock <= x1; x += kBlock) {
        std::memcpy(px, from + static_cast<std::size_t>(x) * 4, sizeof(px));
        BlendBlock<Mode>(sh, c, v, x, px);
        std::memcpy(to + static_cast<std::size_t>(x) * 4, px, sizeof(px));
    }
    if (x < x1) {
        const std::size_t n = static_cast<std::size_t>(x1 - x);
        std::fill(px, px + kBlock, 0u);
        std::memcpy(px, from + static_cast<std::size_t>(x) * 4, n * 4);
        BlendBlock<Mode>(sh, c, v, x, px);
        std::memcpy(to + static_cast<std::size_t>(x) * 4, px, n * 4);
    }
}

// Inside the soft rim the alpha is one constant, so each output byte is a function of its input
// byte alone. When that function is (b * m + add) >> kFitShift for all 256 bytes of each channel
// (checked against BlendWord on every byte, so the bytes are the same), the interior runs on
// integers: a quarter of the float work.
constexpr int kFitShift = 23;
constexpr long long kMinFitArea = 64 * 64;
struct ByteFit {
    std::uint32_t m[4], add[4];
};

// (m, add) with (b * m + add) >> kFitShift == out[b] for every b; false when none does.
bool FitChannel(const std::uint8_t* out, std::uint32_t& m, std::uint32_t& add) {
    constexpr std::int64_t one = std::int64_t{1} << kFitShift;
    // For a slope M the offsets that fit form [lo, hi]; the slopes that fit form an interval,
    // found by bisection on which side the tightest pair of bytes lies.
    auto bounds = [&](std::int64_t M, std::int64_t& lo, std::int64_t& hi, int& bLo, int& bHi) {
        lo = 0, hi = std::numeric_limits<std::int64_t>::max(), bLo = 0, bHi = 0;
        for (int b = 0; b < 256; ++b) {
            const std::int64_t l = out[b] * one - b * M, h = (out[b] + 1) * one - 1 - b * M;
            if (l > lo) lo = l, bLo = b;
            if (h < hi) hi = h, bHi = b;
        }
    };
    std::int64_t mLo = 0, mHi = one;  // slopes of at most one output step per input step
    for (int i = 0; i < 40 && mLo <= mHi; ++i) {
        const std::int64_t M = (mLo + mHi) / 2;
        std::int64_t lo, hi;
        int bLo, bHi;
        bounds(M, lo, hi, bLo, bHi);
        if (lo <= hi) {
            // Within 32 bits for every byte: 255 * M + add < 2^31 when the outputs are bytes.
            if (255 * M + hi >= (std::int64_t{1} << 32)) return false;
            m = static_cast<std::uint32_t>(M);
            add = static_cast<std::uint32_t>(lo);
            return true;
        }
        // The binding pair: a steeper slope helps when the lower bound comes from a later byte.
        if (bLo > bHi) mLo = M + 1;
        else mHi = M - 1;
    }
    return false;
}

// The fit of a pass's interior, kept for the next pass with the same colour and alpha (a stroke
// stamps many times with the same settings).
const ByteFit* InteriorFit(const PlainColour& c) {
    struct Entry {
        float key[7];
        bool ok;
        ByteFit fit;
    };
    thread_local Entry last{{-1.0f, -1.0f, -1.0f, -1.0f, -1.0f, -1.0f, -1.0f}, false, {}};
    const float key[7] = {c.cr, c.cg, c.cb, c.ca, c.opacity, c.maxOpacity, c.inner};
    if (std::memcmp(key, last.key, sizeof(key)) == 0) return last.ok ? &last.fit : nullptr;
    std::memcpy(last.key, key, sizeof(key));
    std::uint8_t out[4][256];
    for (int b = 0; b < 256; ++b) {
        const std::uint32_t word = static_cast<std::uint32_t>(b) * 0x01010101u;
        const std::uint32_t blended = BlendWord(word, c.inner, c);
        for (int ch = 0; ch < 4; ++ch) out[ch][b] = static_cast<std::uint8_t>(blended >> (8 * ch));
    }
    last.ok = true;
    for (int ch = 0; ch < 4 && last.ok; ++ch) last.ok = FitChannel(out[ch], last.fit.m[ch], last.fit.add[ch]);
    return last.ok ? &last.fit : nullptr;
}

[[gnu::always_inline]] inline void FitRun(const ByteFit& f, std::uint8_t* row, int x0, int x1) {
    std::uint32_t px[kBlock];
    auto apply = [&f](std::uint32_t* w) {
        for (int i = 0; i < kBlock; ++i) {
            const std::uint32_t t = w[i];
            const std::uint32_t r = ((t & 0xFFu) * f.m[0] + f.add[0]) >> kFitShift;
            const std::uint32_t g = (((t >> 8) & 0xFFu) * f.m[1] + f.add[1]) >> kFitShift;
            const std::uint32_t b = (((t >> 16) & 0xFFu) * f.m[2] + f.add[2]) >> kFitShift;
            const std::uint32_t a = ((t >> 24) * f.m[3] + f.add[3]) >> kFitShift;
            w[i] = r | g << 8 | b << 16 | a << 24;
        }
    };
    int x = x0;
    for (; x + kBlock <= x1; x += kBlock) {
        std::memcpy(px, row + static_cast<std::size_t>(x) * 4, sizeof(px));
        apply(px);
        std::memcpy(row + static_cast<std::size_t>(x) * 4, px, sizeof(px));
    }
    if (x < x1) {
        const std::size_t n = static_cast<std::size_t>(x1 - x);
        std::fill(px, px + kBlock, 0u);
        std::memcpy(px, row + static_cast<std::size_t>(x) * 4, n * 4);
        apply(px);
        std::memcpy(row + static_cast<std::size_t>(x) * 4, px, n * 4);
    }
}

[[gnu::always_inline]] inline void Rgba8PlainRowsBody(const Pass& pass, int y0, int y1) {
    const Shape sh = pass.shape;
    const PlainColour c = PlainColourOf(*pass.p);
    std::uint8_t* bytes = pass.target->Bytes().data();
    const std::uint8_t* source = pass.dst->Bytes().data();
    const std::size_t stride = static_cast<std::size_t>(pass.target->GetWidth()) * 4;
    const bool point = sh.segLen2 == 0.0f;
    for (int y = y0; y < y1; ++y) {
        const float v = Centre(y, sh.ih);
        const std::size_t at = static_cast<std::size_t>(y) * stride;
        std::uint8_t* row = bytes + at;
        if (!pass.pointOnly) {
            // Along a segment, or over a canvas (where every texel of the box is written).
            if (point) BlendRun<1>(sh, c, v, source + at, row, pass.box.x0, pass.box.x1);
            else BlendRun<2>(sh, c, v, source + at, row, pass.box.x0, pass.box.x1);
            continue;
        }
        // Past the chord nothing changes; inside the inner chord (a texel in from the soft rim)
        // the falloff is exactly 1.
        int rx0 = pass.box.x0, rx1 = pass.box.x1;
        Chord(pass, y, sh.r, 1.0, rx0, rx1);
        if (rx0 >= rx1) continue;
        int ix0 = rx0, ix1 = rx0;
        Chord(pass, y, sh.rimStart * (1.0 - 1e-5), -1.0, ix0, ix1);
        ix0 = std::clamp(ix0, rx0, rx1);
        ix1 = std::clamp(ix1, ix0, rx1);
        if (ix1 - ix0 < 2 * kBlock) {
            BlendRun<1>(sh, c, v, row, row, rx0, rx1);
            continue;
        }
        BlendRun<1>(sh, c, v, row, row, rx0, ix0);
        if (pass.interior != nullptr) FitRun(*pass.interior, row, ix0, ix1);
        else BlendRun<0>(sh, c, v, row, row, ix0, ix1);
        BlendRun<1>(sh, c, v, row, row, ix1, rx1);
    }
}

void Rgba8PlainRows(const Pass& pass, int y0, int y1) { Rgba8PlainRowsBody(pass, y0, y1); }
#if defined(__x86_64__)
[[gnu::target("avx2")]] void Rgba8PlainRowsAvx2(const Pass& pass, int y0, int y1) { Rgba8PlainRowsBody(pass, y0, y1); }
[[gnu::target(ENGINE_TARGET_AVX512)]] void Rgba8PlainRowsAvx512(const Pass& pass, int y0, int y1) {
    Rgba8PlainRowsBody(pass, y0, y1);
}
const bool kHasAvx512 = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f") != 0 && __builtin_cpu_supports("avx512bw") != 0 &&
           __builtin_cpu_supports("avx512dq") != 0 && __builtin_cpu_supports("avx512vl") != 0;
}();
#endif

RowsFn Rgba8PlainRowsBest() {
#if defined(__x86_64__)
    if (kHasAvx512) return &Rgba8PlainRowsAvx512;
    if (kHasAvx2) return &Rgba8PlainRowsAvx2;
#endif
    return &Rgba8PlainRows;
}

// The loops of one storage format: half floats are kept as floats.
struct FormatLoops {
    LoadFn load;
    StoreFn store;
    RowsFn plainRows;
};

template <TextureFormat F>
FormatLoops LoopsOf() {
    return {&LoadRow<F>, &StoreRow<F>, PlainRowsBest<F>()};
}

FormatLoops LoopsFor(TextureFormat f) {
    switch (f) {
        case TextureFormat::RGBA8: return {&LoadRow<TextureFormat::RGBA8>, &StoreRow<TextureFormat::RGBA8>, Rgba8PlainRowsBest()};
        case TextureFormat::RFloat: return LoopsOf<TextureFormat::RFloat>();
        case TextureFormat::RGBAHalf:
        case TextureFormat::RGBAFloat: break;
    }
    return LoopsOf<TextureFormat::RGBAFloat>();
}

// Any stamp: each row in chunks, stage by stage (shape, brush and stencil samples, paint,
// blend), with the colour planes read from the canvas or the target.
void DrawRows(const Pass& pass, int y0, int y1) {
    Span s;
    for (int y = y0; y < y1; ++y) {
        int rx0 = pass.box.x0, rx1 = pass.box.x1;
        if (pass.pointOnly) Chord(pass, y, pass.shape.r, 1.0, rx0, rx1);
        for (int x = rx0; x < rx1; x += kChunk) {
            const int n = std::min(kChunk, rx1 - x);
            RowAlpha(pass, x, y, n, s);
            RowColour(pass, x, y, n, s);
            pass.load(*pass.dst, x, y, n, s);
            RowBlend(pass.p->maxOpacity, n, s);
            pass.store(*pass.target, x, y, n, s);
        }
    }
}

// A canvas must match the target texel for texel.
bool CanvasFits(const StampKernel::Params& p, const Texture& target) {
    return p.canvas == nullptr || p.canvas->GetSize() == target.GetSize();
}

}  // namespace

StampKernel::Params StampKernel::FromMaterial(const Material& m) {
    // One walk over the material's values rather than a lookup per property: this runs on every
    // stamp, and a dozen lookups by name cost more than a small stamp's texels. The getters'
    // conversions apply (FloatOf and the rest), so the result is what the getters would give.
    const Material::Value* v[12] = {};
    enum { From, To, Radius, Opacity, StepOpacity, MaxOpacity, PaintColor, Paint, Brush, Stencil, Canvas, InverseStencil };
    for (const auto& [name, value] : m.GetValues()) {
        const std::string_view n(name);
        int slot = -1;
        switch (n.size()) {
            case 3: slot = n == "_To" ? To : -1; break;
            case 5: slot = n == "_From" ? From : -1; break;
            case 6: slot = n == "_Paint" ? Paint : n == "_Brush" ? Brush : -1; break;
            case 7: slot = n == "_Radius" ? Radius : n == "_Canvas" ? Canvas : -1; break;
            case 8: slot = n == "_Opacity" ? Opacity : n == "_Stencil" ? Stencil : -1; break;
            case 11: slot = n == "_MaxOpacity" ? MaxOpacity : n == "_PaintColor" ? PaintColor : -1; break;
            case 12: slot = n == "_StepOpacity" ? StepOpacity : -1; break;
            case 15: slot = n == "_InverseStencil" ? InverseStencil : -1; break;
            default: break;
        }
        if (slot >= 0) v[slot] = &value;
    }
    auto number = [&](int slot) { return v[slot] != nullptr ? Material::FloatOf(*v[slot]) : 0.0f; };
    auto vector = [&](int slot) { return v[slot] != nullptr ? Material::VectorOf(*v[slot]) : glm::vec4(0.0f); };
    auto texture = [&](int slot) { return v[slot] != nullptr ? Material::TextureOf(*v[slot]) : nullptr; };
    Params p;
    const glm::vec4 from = vector(From), to = vector(To);
    p.from = {from.x, from.y};
    p.to = {to.x, to.y};
    p.radius = number(Radius);
    p.opacity = v[Opacity] != nullptr ? number(Opacity) : number(StepOpacity);
    p.maxOpacity = v[MaxOpacity] != nullptr ? number(MaxOpacity) : 1.0f;
    p.paintColor = v[PaintColor] != nullptr ? Material::ColorOf(*v[PaintColor]) : Color::White();
    p.paint = texture(Paint);
    p.brush = texture(Brush);
    p.stencil = texture(Stencil);
    p.canvas = texture(Canvas);
    p.inverseStencil = number(InverseStencil) >= 0.5f;
    return p;
}

StampKernel::Region StampKernel::ChangedRegion(const Params& p, int width, int height) {
    if (!(p.radius > 0.0f) || !(p.opacity > 0.0f)) return {};
    const glm::vec2 mn = glm::min(p.from, p.to) - p.radius, mx = glm::max(p.from, p.to) + p.radius;
    if (std::isnan(mn.x) || std::isnan(mn.y) || std::isnan(mx.x) || std::isnan(mx.y)) return {};
    // A texel changes only when its centre ((i + 0.5) / size) lies within the radius; one
    // texel of margin absorbs rounding. Clamped before the cast, which far-off points overflow.
    auto index = [](float f, int size) { return static_cast<int>(std::clamp(f, -4.0f, static_cast<float>(size) + 4.0f)); };
    auto lo = [&](float v, int size) { return std::clamp(index(std::floor(v * size - 0.5f), size) - 1, 0, size); };
    auto hi = [&](float v, int size) { return std::clamp(index(std::ceil(v * size - 0.5f), size) + 2, 0, size); };
    const Region r{lo(mn.x, width), lo(mn.y, height), hi(mx.x, width), hi(mx.y, height)};
    return r.IsEmpty() ? Region{} : r;
}

void StampKernel::Draw(const PassContext& context) {
    const Params p = FromMaterial(context.material);
    Texture& target = context.target;
    context.changedRegion = Region{};
    if (!CanvasFits(p, target)) {
        Log::Error("Stamp material \"" + context.material.GetName() + "\": \"_Canvas\" is not the size of the target; nothing drawn",
                   &context.material);
        return;
    }
    Pass pass;
    pass.p = &p;
    pass.shape = MakeShape(p, target.GetWidth(), target.GetHeight());
    pass.target = &target;
    pass.dst = p.canvas != nullptr ? p.canvas : &target;
    pass.load = LoopsFor(pass.dst->GetFormat()).load;
    pass.store = LoopsFor(target.GetFormat()).store;
    pass.box = ChangedRegion(p, target.GetWidth(), target.GetHeight());
    // With a canvas every texel of the box is written (a copy where the stamp does not reach).
    pass.pointOnly = pass.shape.segLen2 == 0.0f && p.canvas == nullptr;
    if (pass.box.IsEmpty()) return;
    const bool plainColour = p.brush == nullptr && p.stencil == nullptr && p.paint == nullptr;
    const bool bytes = target.GetFormat() == TextureFormat::RGBA8 && pass.dst->GetFormat() == TextureFormat::RGBA8;
    // A plain colour has its row loops per format; over a canvas, those of byte textures.
    const RowsFn rows = plainColour && p.canvas == nullptr ? LoopsFor(target.GetFormat()).plainRows
                        : plainColour && bytes           ? Rgba8PlainRowsBest()
                                                         : &DrawRows;
    // A large point's interior on bytes runs in integers when its byte function fits (small
    // stamps skip the fit, which costs about as much as a stamp of 64 x 64 texels when new).
    if (rows == Rgba8PlainRowsBest() && pass.pointOnly && pass.box.Area() >= kMinFitArea) pass.interior = InteriorFit(PlainColourOf(p));
    RowParallel::For(pass.box.y0, pass.box.y1, pass.box.Width(), [&pass, rows](int a, int b) { rows(pass, a, b); });
    context.changedRegion = pass.box;
}

void StampKernel::DrawFullTarget(const Params& p, Texture& target) {
    if (!CanvasFits(p, target)) return;
    const int w = target.GetWidth(), h = target.GetHeight();
    const Shape sh = MakeShape(p, w, h);
    const Texture& dstTexture = p.canvas != nullptr ? *p.canvas : target;
    for (int y = 0; y < h; ++y) {
        const float v = Centre(y, sh.ih);
        for (int x = 0; x < w; ++x) {
            const glm::vec2 uv{Centre(x, sh.iw), v};
            Color dst = dstTexture.TexelUnchecked(x, y);
            float dx, dy;
            const float dist = Distance(sh, uv.x, uv.y, dx, dy);
            float a = 0.0f;
            if (dist < sh.r) {
                a = p.brush != nullptr ? p.brush->Sample(glm::vec2(dx, dy) * sh.inv2r + 0.5f).a : Falloff(sh, dist);
                if (p.stencil != nullptr) {
                    const float s = p.stencil->Sample(uv).a;
                    a *= p.inverseStencil ? 1.0f - s : s;
                }
                a *= p.opacity;
            }
            if (a > 0.0f) {
                a = std::min(a, 1.0f);
                Color c = p.paintColor;
                if (p.paint != nullptr) {
                    const Color s = p.paint->Sample(uv);
                    c = {c.r * s.r, c.g * s.g, c.b * s.b, c.a * s.a};
                }
                dst.r += (c.r - dst.r) * a;
                dst.g += (c.g - dst.g) * a;
                dst.b += (c.b - dst.b) * a;
                if (dst.a < p.maxOpacity) dst.a = std::min(p.maxOpacity, dst.a + (p.maxOpacity - dst.a) * a * c.a);
            } else if (p.canvas == nullptr) {
                continue;
            }
            target.StoreUnchecked(x, y, dst);
        }
    }
    target.MarkChanged();
}

}  // namespace Engine
