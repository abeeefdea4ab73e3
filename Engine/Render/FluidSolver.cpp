#include "Engine/Render/FluidSolver.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <new>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "Engine/Render/FluidShaders.h"
#include "Engine/Render/FlushDenormals.h"
#include "Engine/Threading/WorkerPool.h"

// Row kernels get AVX-512 and AVX2 builds picked at run time beside the baseline one. Every
// operation is a plain IEEE one and contraction stays off (the project builds with
// -ffp-contract=off), so all three give the same bits.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(__SANITIZE_ADDRESS__)
#define FLUID_ROW_KERNEL __attribute__((target_clones("avx512f", "avx2", "default")))
#define FLUID_AVX512 1
#include <immintrin.h>
#else
#define FLUID_ROW_KERNEL
#define FLUID_AVX512 0
#endif

namespace Engine {
namespace {

std::atomic<bool> gWideKernels{true};

constexpr std::size_t kRowAlign = 16;  // floats: one 64-byte line
constexpr int kMinRowsPerBand = 8;
// Jacobi steps a band runs per pass over memory. Each step between keeps kRing rows; deeper
// windows leave the first-level cache and lose more than the saved passes gain (measured at
// 512 x 512), fewer steps pay more passes and barriers.
constexpr int kBlockLevels = 4;
// Jacobi steps per pass over the pool: each band also runs the rows beyond its ends that its
// later steps need (a few per cent more rows), in exchange for a barrier every kPassLevels
// steps instead of every kBlockLevels.
constexpr int kPassLevels = 24;
constexpr int kRing = 4;
constexpr int kChunk = 64;  // texels whose footprints are computed together

// out[x] = (c[x-1] + c[x+1] + down[x] + up[x] + alpha * b[x]) * beta for x in [1, n-1); the
// other texels of out up to the row's padding may be written with anything.
FLUID_ROW_KERNEL void JacobiRowPlain(float* __restrict out, const float* __restrict c, const float* __restrict down,
                                     const float* __restrict up, const float* __restrict b, float alpha, float beta, int n) {
    for (int x = 1; x < n - 1; ++x) out[x] = (c[x - 1] + c[x + 1] + down[x] + up[x] + alpha * b[x]) * beta;
}

#if FLUID_AVX512
// Every lane: the AVX-512 intrinsics are used in their zero-masked forms, since the plain ones
// trip a false "may be used uninitialized" warning inside g++ 12's header.
constexpr __mmask16 kAllLanes = 0xFFFF;

// The same sums in the same order, sixteen texels at a time from aligned loads: the left and
// right neighbours are the centre vector shifted against its neighbour vectors, not two more
// unaligned loads that straddle cache lines. Rows are 64-byte aligned and padded to sixteen.
__attribute__((target("avx512f"))) void JacobiRow512(float* __restrict out, const float* __restrict c, const float* __restrict down,
                                                     const float* __restrict up, const float* __restrict b, float alpha, float beta,
                                                     int n) {
    const __m512 a = _mm512_set1_ps(alpha), k = _mm512_set1_ps(beta);
    __m512i prev = _mm512_setzero_si512(), cur = _mm512_castps_si512(_mm512_load_ps(c));
    for (int x = 0; x < n; x += 16) {
        // Past the last texel only lanes that get no result would read it.
        const __m512i next = x + 16 < n ? _mm512_castps_si512(_mm512_load_ps(c + x + 16)) : cur;
        const __m512 left = _mm512_castsi512_ps(_mm512_maskz_alignr_epi32(kAllLanes, cur, prev, 15));
        const __m512 right = _mm512_castsi512_ps(_mm512_maskz_alignr_epi32(kAllLanes, next, cur, 1));
        __m512 sum = _mm512_add_ps(left, right);
        sum = _mm512_add_ps(sum, _mm512_load_ps(down + x));
        sum = _mm512_add_ps(sum, _mm512_load_ps(up + x));
        sum = _mm512_add_ps(sum, _mm512_mul_ps(a, _mm512_load_ps(b + x)));
        _mm512_store_ps(out + x, _mm512_mul_ps(sum, k));
        prev = cur, cur = next;
    }
}

bool HasAvx512() {
    static const bool yes = __builtin_cpu_supports("avx512f");
    return yes && gWideKernels.load(std::memory_order_relaxed);
}

// What FluidShaders::SegmentOffset2 and Falloff2 give for the sixteen texels of row y from x
// on, with the same operations in the same order (std::clamp's picks kept as compares, so even
// a zero's sign comes out alike): the offset from the segment, its squared length and the
// falloff.
struct SplatLanes {
    __m512 ox, oy, d2, f;
};

__attribute__((target("avx512f"))) inline SplatLanes SplatAt(int x, float py, float eps, glm::vec2 a, glm::vec2 ab, float len2, float r2,
                                                             float inverseR2) {
    const __m512 zero = _mm512_setzero_ps(), one = _mm512_set1_ps(1.0f);
    const __m512i lane = _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    const __m512 xs = _mm512_maskz_cvtepi32_ps(kAllLanes, _mm512_add_epi32(_mm512_set1_epi32(x), lane));
    const __m512 px = _mm512_mul_ps(_mm512_add_ps(xs, _mm512_set1_ps(0.5f)), _mm512_set1_ps(eps));
    __m512 t = zero;
    if (len2 > 0.0f) {
        const __m512 dot = _mm512_add_ps(_mm512_mul_ps(_mm512_sub_ps(px, _mm512_set1_ps(a.x)), _mm512_set1_ps(ab.x)),
                                         _mm512_set1_ps((py - a.y) * ab.y));
        t = _mm512_div_ps(dot, _mm512_set1_ps(len2));
    }
    t = _mm512_mask_blend_ps(_mm512_cmp_ps_mask(t, zero, _CMP_LT_OQ), t, zero);
    t = _mm512_mask_blend_ps(_mm512_cmp_ps_mask(one, t, _CMP_LT_OQ), t, one);
    SplatLanes l;
    l.ox = _mm512_sub_ps(px, _mm512_add_ps(_mm512_set1_ps(a.x), _mm512_mul_ps(_mm512_set1_ps(ab.x), t)));
    l.oy = _mm512_sub_ps(_mm512_set1_ps(py), _mm512_add_ps(_mm512_set1_ps(a.y), _mm512_mul_ps(_mm512_set1_ps(ab.y), t)));
    l.d2 = _mm512_add_ps(_mm512_mul_ps(l.ox, l.ox), _mm512_mul_ps(l.oy, l.oy));
    const __m512 s = _mm512_sub_ps(one, _mm512_mul_ps(l.d2, _mm512_set1_ps(inverseR2)));
    l.f = _mm512_maskz_mov_ps(_mm512_cmp_ps_mask(l.d2, _mm512_set1_ps(r2), _CMP_LT_OQ), _mm512_mul_ps(s, s));
    return l;
}

// The channel lanes of the texels set in a 4-bit mask, four lanes a texel.
constexpr __mmask16 kTexelChannels[16] = {0x0000, 0x000F, 0x00F0, 0x00FF, 0x0F00, 0x0F0F, 0x0FF0, 0x0FFF,
                                          0xF000, 0xF00F, 0xF0F0, 0xF0FF, 0xFF00, 0xFF0F, 0xFFF0, 0xFFFF};

inline __mmask16 TailMask(int count) { return count >= 16 ? static_cast<__mmask16>(0xFFFF) : static_cast<__mmask16>((1u << count) - 1u); }

__attribute__((target("avx512f"))) void SplatVelocity512(const FluidSolver::Splat& s, float* u, float* v, std::size_t stride, int n, int x0,
                                                         int y0, int x1, int y1) {
    const float eps = 1.0f / static_cast<float>(n);
    const glm::vec2 ab = s.end - s.start;
    const float len2 = ab.x * ab.x + ab.y * ab.y;
    const __m512 amount = _mm512_set1_ps(s.amount), zero = _mm512_setzero_ps();
    const float r2 = s.radius * s.radius, inverseR2 = 1.0f / r2;
    for (int y = y0; y < y1; ++y) {
        const float py = (static_cast<float>(y) + 0.5f) * eps;
        float* ur = u + static_cast<std::size_t>(y) * stride;
        float* vr = v + static_cast<std::size_t>(y) * stride;
        for (int x = x0; x < x1; x += 16) {
            const SplatLanes l = SplatAt(x, py, eps, s.start, ab, len2, r2, inverseR2);
            // Texels at no falloff or on the segment itself keep their velocity.
            const __mmask16 m = TailMask(x1 - x) & _mm512_cmp_ps_mask(l.f, zero, _CMP_NEQ_UQ) & _mm512_cmp_ps_mask(l.d2, zero, _CMP_NEQ_UQ);
            if (m == 0) continue;
            const __m512 k = _mm512_div_ps(_mm512_mul_ps(amount, l.f), _mm512_maskz_sqrt_ps(kAllLanes, l.d2));
            const __m512 uo = _mm512_maskz_loadu_ps(m, ur + x), vo = _mm512_maskz_loadu_ps(m, vr + x);
            _mm512_mask_storeu_ps(ur + x, m, _mm512_add_ps(uo, _mm512_mul_ps(k, l.ox)));
            _mm512_mask_storeu_ps(vr + x, m, _mm512_add_ps(vo, _mm512_mul_ps(k, l.oy)));
        }
    }
}

__attribute__((target("avx512f"))) void SplatColor512(const FluidSolver::Splat& s, float* color, int n, int x0, int y0, int x1, int y1) {
    const float eps = 1.0f / static_cast<float>(n);
    const glm::vec2 ab = s.end - s.start;
    const float len2 = ab.x * ab.x + ab.y * ab.y;
    const __m512 amount = _mm512_set1_ps(s.amount), zero = _mm512_setzero_ps(), one = _mm512_set1_ps(1.0f);
    const float r2 = s.radius * s.radius, inverseR2 = 1.0f / r2;
    const __m512 rgba = _mm512_setr_ps(s.color.r, s.color.g, s.color.b, s.color.a, s.color.r, s.color.g, s.color.b, s.color.a, s.color.r,
                                       s.color.g, s.color.b, s.color.a, s.color.r, s.color.g, s.color.b, s.color.a);
    for (int y = y0; y < y1; ++y) {
        const float py = (static_cast<float>(y) + 0.5f) * eps;
        float* row = color + static_cast<std::size_t>(y) * static_cast<std::size_t>(n) * 4;
        for (int x = x0; x < x1; x += 16) {
            const SplatLanes l = SplatAt(x, py, eps, s.start, ab, len2, r2, inverseR2);
            __m512 k = _mm512_mul_ps(amount, l.f);
            k = _mm512_mask_blend_ps(_mm512_cmp_ps_mask(k, zero, _CMP_LT_OQ), k, zero);
            k = _mm512_mask_blend_ps(_mm512_cmp_ps_mask(one, k, _CMP_LT_OQ), k, one);
            // A zero blend leaves the texel as it was, untouched.
            const __mmask16 m = TailMask(x1 - x) & _mm512_cmp_ps_mask(k, zero, _CMP_NEQ_UQ);
            if (m == 0) continue;
            // Four texels (sixteen channels) per vector: each texel's k over its four channels.
            for (int q = 0; q < 4; ++q) {
                const unsigned texels = (static_cast<unsigned>(m) >> (4 * q)) & 0xFu;
                if (texels == 0) continue;
                const __mmask16 channels = kTexelChannels[texels];
                const __m512i pick = _mm512_setr_epi32(4 * q, 4 * q, 4 * q, 4 * q, 4 * q + 1, 4 * q + 1, 4 * q + 1, 4 * q + 1, 4 * q + 2, 4 * q + 2,
                                                       4 * q + 2, 4 * q + 2, 4 * q + 3, 4 * q + 3, 4 * q + 3, 4 * q + 3);
                const __m512 kk = _mm512_maskz_permutexvar_ps(kAllLanes, pick, k);
                float* o = row + static_cast<std::size_t>(x + 4 * q) * 4;
                const __m512 old = _mm512_maskz_loadu_ps(channels, o);
                _mm512_mask_storeu_ps(o, channels, _mm512_add_ps(old, _mm512_mul_ps(_mm512_sub_ps(rgba, old), kk)));
            }
        }
    }
}
#endif

void JacobiRow(float* out, const float* c, const float* down, const float* up, const float* b, float alpha, float beta, int n) {
#if FLUID_AVX512
    if (HasAvx512()) return JacobiRow512(out, c, down, up, b, alpha, beta, n);
#endif
    JacobiRowPlain(out, c, down, up, b, alpha, beta, n);
}

// Diffusion relaxes the field towards itself: the same Jacobi step with the centre as b and
// clamped reads at both ends.
void DiffuseRow(float* __restrict out, const float* __restrict c, const float* __restrict down, const float* __restrict up, float alpha,
                float beta, int n) {
    JacobiRow(out, c, down, up, c, alpha, beta, n);
    out[0] = (c[0] + c[1] + down[0] + up[0] + alpha * c[0]) * beta;
    out[n - 1] = (c[n - 2] + c[n - 1] + down[n - 1] + up[n - 1] + alpha * c[n - 1]) * beta;
}

FLUID_ROW_KERNEL void DivergenceRow(float* __restrict out, const float* __restrict u, const float* __restrict vDown,
                                    const float* __restrict vUp, float rdx, int n) {
    for (int x = 1; x < n - 1; ++x) out[x] = rdx * ((u[x + 1] - u[x - 1]) + (vUp[x] - vDown[x]));
}

FLUID_ROW_KERNEL void GradientRow(float* __restrict uo, float* __restrict vo, const float* __restrict u, const float* __restrict v,
                                  const float* __restrict p, const float* __restrict pDown, const float* __restrict pUp, float rdx,
                                  int n) {
    for (int x = 1; x < n - 1; ++x) {
        uo[x] = u[x] - rdx * (p[x + 1] - p[x - 1]);
        vo[x] = v[x] - rdx * (pUp[x] - pDown[x]);
    }
}

// The clamped bilinear footprints of `count` texels of row y, starting at column x0, displaced
// by -k * (u, v): corner columns xa/xb, corner row offsets ya/yb (row index x rowStride) and
// the weights, as the reference kernels take them. One loop without branches, so it vectorizes.
struct Footprints {
    int xa[kChunk], xb[kChunk], ya[kChunk], yb[kChunk];
    float fx[kChunk], fy[kChunk];
};

FLUID_ROW_KERNEL void FootprintChunk(Footprints& __restrict f, const float* __restrict u, const float* __restrict v, int x0, int count,
                                     int y, int n, int rowStride, float eps, float k) {
    const float nf = static_cast<float>(n), t = (static_cast<float>(y) + 0.5f) * eps;
    for (int j = 0; j < count; ++j) {
        const float s = (static_cast<float>(x0 + j) + 0.5f) * eps - k * u[j];
        const float px = s * nf - 0.5f, py = (t - k * v[j]) * nf - 0.5f;
        const float fx0 = std::floor(px), fy0 = std::floor(py);
        // Clamp in float first: a far-off coordinate must not overflow the int conversion.
        const int ix = static_cast<int>(std::min(std::max(fx0, -1.0f), nf));
        const int iy = static_cast<int>(std::min(std::max(fy0, -1.0f), nf));
        f.xa[j] = std::min(std::max(ix, 0), n - 1), f.xb[j] = std::min(std::max(ix + 1, 0), n - 1);
        f.ya[j] = std::min(std::max(iy, 0), n - 1) * rowStride, f.yb[j] = std::min(std::max(iy + 1, 0), n - 1) * rowStride;
        f.fx[j] = px - fx0, f.fy[j] = py - fy0;
    }
}

inline float Lerp(float p, float q, float s) { return p + (q - p) * s; }

FLUID_ROW_KERNEL void AdvectVelocityRow(float* __restrict uo, float* __restrict vo, const float* __restrict u, const float* __restrict v,
                                        int y, int n, std::size_t stride, float eps, float k, float dissipation) {
    Footprints f;
    const float* uRow = u + static_cast<std::size_t>(y) * stride;
    const float* vRow = v + static_cast<std::size_t>(y) * stride;
    for (int x0 = 0; x0 < n; x0 += kChunk) {
        const int count = std::min(kChunk, n - x0);
        FootprintChunk(f, uRow + x0, vRow + x0, x0, count, y, n, static_cast<int>(stride), eps, k);
        for (int j = 0; j < count; ++j) {
            const int i00 = f.ya[j] + f.xa[j], i10 = f.ya[j] + f.xb[j], i01 = f.yb[j] + f.xa[j], i11 = f.yb[j] + f.xb[j];
            uo[x0 + j] = Lerp(Lerp(u[i00], u[i10], f.fx[j]), Lerp(u[i01], u[i11], f.fx[j]), f.fy[j]) * dissipation;
            vo[x0 + j] = Lerp(Lerp(v[i00], v[i10], f.fx[j]), Lerp(v[i01], v[i11], f.fx[j]), f.fy[j]) * dissipation;
        }
    }
}

// Colour is RGBA float storage with n texels a row.
FLUID_ROW_KERNEL void AdvectColorRow(float* __restrict out, const float* __restrict from, const float* __restrict u, const float* __restrict v,
                                     int y, int n, float eps, float k, float dissipation) {
    Footprints f;
    for (int x0 = 0; x0 < n; x0 += kChunk) {
        const int count = std::min(kChunk, n - x0);
        FootprintChunk(f, u + x0, v + x0, x0, count, y, n, n, eps, k);
        for (int j = 0; j < count; ++j) {
            const float* a = from + static_cast<std::size_t>(f.ya[j] + f.xa[j]) * 4;
            const float* b = from + static_cast<std::size_t>(f.ya[j] + f.xb[j]) * 4;
            const float* c = from + static_cast<std::size_t>(f.yb[j] + f.xa[j]) * 4;
            const float* d = from + static_cast<std::size_t>(f.yb[j] + f.xb[j]) * 4;
            float* o = out + static_cast<std::size_t>(x0 + j) * 4;
#if defined(__SSE2__)
            // A texel's four channels at once: four loads of its corners, not sixteen gathered
            // floats (the loop the compiler would vectorise across texels).
            const __m128 fx = _mm_set1_ps(f.fx[j]), fy = _mm_set1_ps(f.fy[j]);
            const __m128 va = _mm_loadu_ps(a), vb = _mm_loadu_ps(b), vc = _mm_loadu_ps(c), vd = _mm_loadu_ps(d);
            const __m128 ab = _mm_add_ps(va, _mm_mul_ps(_mm_sub_ps(vb, va), fx));
            const __m128 cd = _mm_add_ps(vc, _mm_mul_ps(_mm_sub_ps(vd, vc), fx));
            _mm_storeu_ps(o, _mm_mul_ps(_mm_add_ps(ab, _mm_mul_ps(_mm_sub_ps(cd, ab), fy)), _mm_set1_ps(dissipation)));
#else
            const float fx = f.fx[j], fy = f.fy[j];
            for (int ch = 0; ch < 4; ++ch) o[ch] = Lerp(Lerp(a[ch], b[ch], fx), Lerp(c[ch], d[ch], fx), fy) * dissipation;
#endif
        }
    }
}

// Normals of one row from the alpha of the rows below, at and above it (clamped rows; the
// ends read clamped columns).
FLUID_ROW_KERNEL void NormalsRow(float* __restrict out, const float* __restrict down, const float* __restrict row, const float* __restrict up,
                                 int n) {
    float dxs[kChunk], dys[kChunk], invs[kChunk];
    for (int x0 = 0; x0 < n; x0 += kChunk) {
        const int count = std::min(kChunk, n - x0);
        // The slopes and lengths first, a loop that vectorizes...
        for (int j = 0; j < count; ++j) {
            const int x = x0 + j, l = x > 0 ? x - 1 : 0, r = x < n - 1 ? x + 1 : n - 1;
            const float dx = (row[static_cast<std::size_t>(l) * 4 + 3] - row[static_cast<std::size_t>(r) * 4 + 3]) * FluidShaders::kNormalSlope;
            const float dy = (down[static_cast<std::size_t>(x) * 4 + 3] - up[static_cast<std::size_t>(x) * 4 + 3]) * FluidShaders::kNormalSlope;
            dxs[j] = dx, dys[j] = dy, invs[j] = 1.0f / std::sqrt(dx * dx + dy * dy + 1.0f);
        }
        // ...then each texel's encoded normal in one register (z is 1 x inv, the same bits as inv).
        for (int j = 0; j < count; ++j) {
            float* o = out + static_cast<std::size_t>(x0 + j) * 4;
#if defined(__SSE2__)
            const __m128 half = _mm_set1_ps(0.5f);
            const __m128 xyz = _mm_add_ps(_mm_mul_ps(_mm_mul_ps(_mm_setr_ps(dxs[j], dys[j], 1.0f, 0.0f), _mm_set1_ps(invs[j])), half), half);
            const __m128 keepXyz = _mm_castsi128_ps(_mm_setr_epi32(-1, -1, -1, 0));
            _mm_storeu_ps(o, _mm_or_ps(_mm_and_ps(xyz, keepXyz), _mm_setr_ps(0.0f, 0.0f, 0.0f, 1.0f)));
#else
            const float inv = invs[j];
            o[0] = dxs[j] * inv * 0.5f + 0.5f, o[1] = dys[j] * inv * 0.5f + 0.5f, o[2] = inv * 0.5f + 0.5f, o[3] = 1.0f;
#endif
        }
    }
}

}  // namespace

void FluidSolver::Free::operator()(float* p) const { std::free(p); }

void FluidSolver::SetWideKernels(bool enabled) { gWideKernels.store(enabled, std::memory_order_relaxed); }

FluidSolver::FluidSolver(int size) : n_(std::max(size, 3)) {
    stride_ = (static_cast<std::size_t>(n_) + kRowAlign - 1) / kRowAlign * kRowAlign;
    planeSize_ = stride_ * static_cast<std::size_t>(n_);
    const std::size_t bytes = planeSize_ * 7 * sizeof(float);
    storage_.reset(static_cast<float*>(std::aligned_alloc(64, bytes)));
    if (storage_ == nullptr) throw std::bad_alloc();
    u_ = Plane(0), v_ = Plane(1), u2_ = Plane(2), v2_ = Plane(3), p_ = Plane(4), p2_ = Plane(5), div_ = Plane(6);
    Reset();
}

FluidSolver::~FluidSolver() = default;

void FluidSolver::Reset() { std::memset(storage_.get(), 0, planeSize_ * 7 * sizeof(float)); }

int FluidSolver::BandCount() const { return std::max(1, std::min(WorkerPool::Shared().GetThreadCount(), n_ / kMinRowsPerBand)); }

template <class F>
void FluidSolver::Bands(F&& rows) const {
    WorkerPool& pool = WorkerPool::Shared();
    const int bands = BandCount();
    const auto body = [&](int band) {
        FlushDenormals flush;
        const long long n = n_;
        rows(static_cast<int>(n * band / bands), static_cast<int>(n * (band + 1) / bands), band);
    };
    if (bands == 1) body(0);
    else pool.Run(bands, body);
}

// A line more than a plane row: window rows a power of two apart would share cache sets.
std::size_t FluidSolver::RingStride() const { return stride_ + kRowAlign; }

std::size_t FluidSolver::BandRows() const {
    const int bands = std::max(scratchBands_, 1);
    return std::min(static_cast<std::size_t>(n_), static_cast<std::size_t>((n_ + bands - 1) / bands + 1 + 2 * kPassLevels));
}

std::size_t FluidSolver::ScratchPerBand() const {
    return static_cast<std::size_t>(kBlockLevels - 1) * kRing * RingStride() + 2 * BandRows() * stride_;
}

float* FluidSolver::Scratch(int band) const { return scratch_.get() + ScratchPerBand() * static_cast<std::size_t>(band); }

float* FluidSolver::BandPlane(int band, int which) const {
    return Scratch(band) + static_cast<std::size_t>(kBlockLevels - 1) * kRing * RingStride() + static_cast<std::size_t>(which) * BandRows() * stride_;
}

void FluidSolver::EnsureScratch() {
    const int bands = BandCount();
    if (bands == scratchBands_) return;
    scratchBands_ = bands;
    const std::size_t floats = ScratchPerBand() * static_cast<std::size_t>(bands);
    scratch_.reset(static_cast<float*>(std::aligned_alloc(64, floats * sizeof(float))));
    if (scratch_ == nullptr) throw std::bad_alloc();
}

// `levels` Jacobi steps over rows [y0, y1): level 0 is `src`, the last level lands in `dst`,
// the levels between live in a ring of kRing rows each. Row y of level l needs rows y-1..y+1
// of level l-1 (clamped to the grid), so level l runs one row behind level l-1 and the band
// also computes the rows beyond its ends that its last level needs. Every row is computed from
// the same inputs as a sweep at a time would, so neither the blocking nor the split changes a
// bit. With `edgeRows` the border rows are no Jacobi rows: row 0 and row n-1 copy their inner
// neighbour once it is done.
template <class Row>
void FluidSolver::Pipeline(const Rows& src, const Rows& dst, int y0, int y1, int levels, float* scratch, bool edgeRows, Row&& row) const {
    const int n = n_;
    const std::size_t rowBytes = static_cast<std::size_t>(n) * sizeof(float);
    const auto lo = [&](int l) { return std::max(0, y0 - (levels - l)); };
    const auto hi = [&](int l) { return std::min(n, y1 + (levels - l)); };
    const auto at = [&](int l, int y) -> float* {
        y = std::clamp(y, 0, n - 1);
        if (l == 0) return src.base + static_cast<std::size_t>(y - src.first) * stride_;
        if (l == levels) return dst.base + static_cast<std::size_t>(y - dst.first) * stride_;
        return scratch + (static_cast<std::size_t>(l - 1) * kRing + static_cast<std::size_t>(y % kRing)) * RingStride();
    };
    for (int step = lo(1) + 1; step < y1 + levels; ++step) {
        for (int l = 1; l <= levels; ++l) {
            const int y = step - l;
            if (y < lo(l) || y >= hi(l)) continue;
            if (edgeRows && (y == 0 || y == n - 1)) continue;
            float* out = at(l, y);
            row(out, at(l - 1, y - 1), at(l - 1, y), at(l - 1, y + 1), y);
            if (!edgeRows) continue;
            if (y == 1 && lo(l) == 0) std::memcpy(at(l, 0), out, rowBytes);
            if (y == n - 2 && hi(l) == n) std::memcpy(at(l, n - 1), out, rowBytes);
        }
    }
}

// `iterations` steps of `row` on each plane pair (x, x2), the result back in x. Within a pass
// a band chains blocks of kBlockLevels steps through its own two planes, each block over the
// band widened by the steps still to come in the pass; the last block writes the band's rows
// of x2.
template <class Row>
void FluidSolver::Solve(std::initializer_list<std::pair<float**, float**>> planes, int iterations, bool edgeRows, Row&& row) {
    EnsureScratch();
    const int n = n_;
    for (int done = 0; done < iterations;) {
        const int pass = std::min(kPassLevels, iterations - done);
        Bands([&](int y0, int y1, int band) {
            for (const auto& [x, x2] : planes) {
                Rows src{*x, 0};
                int which = 0;
                for (int d = 0; d < pass;) {
                    const int levels = std::min(kBlockLevels, pass - d);
                    const int rest = pass - d - levels;
                    const int lo = std::max(0, y0 - rest), hi = std::min(n, y1 + rest);
                    const Rows dst = rest == 0 ? Rows{*x2, 0} : Rows{BandPlane(band, which), lo};
                    Pipeline(src, dst, lo, hi, levels, Scratch(band), edgeRows, row);
                    src = dst, which ^= 1, d += levels;
                }
            }
        });
        for (const auto& [x, x2] : planes) std::swap(*x, *x2);
        done += pass;
    }
}

void FluidSolver::AdvectVelocity(float dt, float dissipation) {
    const float eps = 1.0f / static_cast<float>(n_), k = dt * 1.0f * eps;
    Bands([&](int y0, int y1, int) {
        for (int y = y0; y < y1; ++y) {
            const std::size_t row = static_cast<std::size_t>(y) * stride_;
            AdvectVelocityRow(u2_ + row, v2_ + row, u_, v_, y, n_, stride_, eps, k, dissipation);
        }
    });
    std::swap(u_, u2_), std::swap(v_, v2_);
}

void FluidSolver::Diffuse(float alpha, float beta, int iterations) {
    const int n = n_;
    Solve({{&u_, &u2_}, {&v_, &v2_}}, iterations, false,
          [&](float* out, const float* down, const float* mid, const float* up, int) { DiffuseRow(out, mid, down, up, alpha, beta, n); });
}

void FluidSolver::SplatVelocity(const Splat& s) {
    int x0, y0, x1, y1;
    FluidShaders::SplatBox(s.start, s.end, s.radius, n_, x0, y0, x1, y1);
#if FLUID_AVX512
    if (HasAvx512()) return SplatVelocity512(s, u_, v_, stride_, n_, x0, y0, x1, y1);
#endif
    const float eps = 1.0f / static_cast<float>(n_);
    const float r2 = s.radius * s.radius, inverseR2 = 1.0f / r2;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            glm::vec2 off;
            const float d2 = FluidShaders::SegmentOffset2({(static_cast<float>(x) + 0.5f) * eps, (static_cast<float>(y) + 0.5f) * eps}, s.start, s.end, off);
            const float f = FluidShaders::Falloff2(d2, r2, inverseR2);
            if (f == 0.0f || d2 == 0.0f) continue;
            const float k = s.amount * f / std::sqrt(d2);
            const std::size_t i = static_cast<std::size_t>(y) * stride_ + static_cast<std::size_t>(x);
            u_[i] += k * off.x, v_[i] += k * off.y;
        }
    }
}

void FluidSolver::SplatColor(const Splat& s, float* color) const {
    int x0, y0, x1, y1;
    FluidShaders::SplatBox(s.start, s.end, s.radius, n_, x0, y0, x1, y1);
#if FLUID_AVX512
    if (HasAvx512()) return SplatColor512(s, color, n_, x0, y0, x1, y1);
#endif
    const float eps = 1.0f / static_cast<float>(n_);
    const float r2 = s.radius * s.radius, inverseR2 = 1.0f / r2;
    const float c[4] = {s.color.r, s.color.g, s.color.b, s.color.a};
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            glm::vec2 off;
            const float d2 = FluidShaders::SegmentOffset2({(static_cast<float>(x) + 0.5f) * eps, (static_cast<float>(y) + 0.5f) * eps}, s.start, s.end, off);
            const float k = std::clamp(s.amount * FluidShaders::Falloff2(d2, r2, inverseR2), 0.0f, 1.0f);
            if (k == 0.0f) continue;
            float* o = color + (static_cast<std::size_t>(y) * static_cast<std::size_t>(n_) + static_cast<std::size_t>(x)) * 4;
            for (int ch = 0; ch < 4; ++ch) o[ch] = o[ch] + (c[ch] - o[ch]) * k;
        }
    }
}

void FluidSolver::ComputeDivergence() {
    const int n = n_;
    const float rdx = 0.5f;
    const auto at = [&](const float* f, int i, int j) { return f[static_cast<std::size_t>(std::clamp(j, 0, n - 1)) * stride_ + static_cast<std::size_t>(std::clamp(i, 0, n - 1))]; };
    Bands([&](int y0, int y1, int) {
        for (int y = y0; y < y1; ++y) {
            const std::size_t row = static_cast<std::size_t>(y) * stride_;
            const auto edge = [&](int x) { return rdx * ((at(u_, x + 1, y) - at(u_, x - 1, y)) + (at(v_, x, y + 1) - at(v_, x, y - 1))); };
            if (y > 0 && y < n - 1) {
                DivergenceRow(div_ + row, u_ + row, v_ + row - stride_, v_ + row + stride_, rdx, n);
                div_[row] = edge(0), div_[row + static_cast<std::size_t>(n - 1)] = edge(n - 1);
            } else {
                for (int x = 0; x < n; ++x) div_[row + static_cast<std::size_t>(x)] = edge(x);
            }
        }
    });
}

void FluidSolver::SolvePressure(int iterations) {
    const int n = n_;
    std::memset(p_, 0, planeSize_ * sizeof(float));
    // Each step writes a row's border texels right after its interior (the inner neighbour,
    // scale 1); rows 0 and n-1 copy the finished inner row, so corners take the diagonal.
    const auto row = [&](float* out, const float* down, const float* mid, const float* up, int y) {
        JacobiRow(out, mid, down, up, div_ + static_cast<std::size_t>(y) * stride_, -1.0f, 0.25f, n);
        out[0] = out[1];
        out[n - 1] = out[n - 2];
    };
    Solve({{&p_, &p2_}}, iterations, true, row);
}

void FluidSolver::ProjectWithBorder() {
    const int n = n_;
    const float rdx = 0.5f;
    // The interior of row y; border texels take minus their inner neighbour.
    const auto interior = [&](int y, float* uo, float* vo) {
        const std::size_t row = static_cast<std::size_t>(y) * stride_;
        GradientRow(uo, vo, u_ + row, v_ + row, p_ + row, p_ + row - stride_, p_ + row + stride_, rdx, n);
        uo[0] = -uo[1], vo[0] = -vo[1];
        uo[n - 1] = -uo[n - 2], vo[n - 1] = -vo[n - 2];
    };
    Bands([&](int y0, int y1, int) {
        for (int y = std::max(y0, 1); y < std::min(y1, n - 1); ++y) {
            const std::size_t row = static_cast<std::size_t>(y) * stride_;
            interior(y, u2_ + row, v2_ + row);
        }
        for (const auto& [edge, inner] : {std::pair<int, int>{0, 1}, {n - 1, n - 2}}) {
            if (edge < y0 || edge >= y1) continue;
            const std::size_t e = static_cast<std::size_t>(edge) * stride_, in = static_cast<std::size_t>(inner) * stride_;
            // Corners take the diagonal inner texel, not the inner row's own border.
            for (int x = 0; x < n; ++x) {
                const std::size_t from = in + static_cast<std::size_t>(std::clamp(x, 1, n - 2));
                u2_[e + static_cast<std::size_t>(x)] = -u2_[from], v2_[e + static_cast<std::size_t>(x)] = -v2_[from];
            }
        }
    });
    std::swap(u_, u2_), std::swap(v_, v2_);
}

void FluidSolver::AdvectColor(float dt, float dissipation, const float* from, float* to) const {
    const float eps = 1.0f / static_cast<float>(n_), k = dt * 1.0f * eps;
    const std::size_t n = static_cast<std::size_t>(n_);
    Bands([&](int y0, int y1, int) {
        for (int y = y0; y < y1; ++y) {
            const std::size_t row = static_cast<std::size_t>(y) * stride_;
            AdvectColorRow(to + static_cast<std::size_t>(y) * n * 4, from, u_ + row, v_ + row, y, n_, eps, k, dissipation);
        }
    });
}

void FluidSolver::ComputeNormals(const float* color, float* normals) const {
    const int n = n_;
    const std::size_t rowFloats = static_cast<std::size_t>(n) * 4;
    Bands([&](int y0, int y1, int) {
        for (int y = y0; y < y1; ++y) {
            const float* row = color + static_cast<std::size_t>(y) * rowFloats;
            const float* down = color + static_cast<std::size_t>(std::max(y - 1, 0)) * rowFloats;
            const float* up = color + static_cast<std::size_t>(std::min(y + 1, n - 1)) * rowFloats;
            NormalsRow(normals + static_cast<std::size_t>(y) * rowFloats, down, row, up, n);
        }
    });
}

void FluidSolver::Step(const Settings& s, const std::vector<Splat>& colorSplats, const std::vector<Splat>& impulses, float* color,
                       float* colorScratch, float* normals) {
    AdvectVelocity(s.dt, s.velocityLongevity);
    if (s.viscosity > 0.0f && s.dt > 0.0f) {
        const float alpha = 1.0f / (s.dt * s.viscosity);
        Diffuse(alpha, 1.0f / (alpha + 4.0f), s.iterations);
    }
    {
        FlushDenormals flush;
        for (const Splat& splat : colorSplats) SplatColor(splat, color);
        for (const Splat& impulse : impulses) SplatVelocity(impulse);
    }
    ComputeDivergence();
    SolvePressure(s.iterations);
    ProjectWithBorder();
    AdvectColor(s.dt, s.colorLongevity, color, colorScratch);
    ComputeNormals(colorScratch, normals);
}

}  // namespace Engine
