#include "Engine/Render/FluidSolver.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include "Engine/Render/FluidShaders.h"
#include "Engine/Threading/WorkerPool.h"

// Inner rows get an AVX2 build picked at run time beside the baseline one.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(__SANITIZE_ADDRESS__)
#define FLUID_ROW_KERNEL __attribute__((target_clones("avx2", "default")))
#else
#define FLUID_ROW_KERNEL
#endif

namespace Engine {
namespace {

constexpr std::size_t kRowAlign = 16;  // floats: one 64-byte line
constexpr int kMinRowsPerBand = 8;

// Flush-to-zero and denormals-are-zero for the band's thread, restored afterwards.
class FlushDenormals {
public:
#if defined(__SSE__)
    FlushDenormals() : saved_(_mm_getcsr()) { _mm_setcsr(saved_ | 0x8040u); }
    ~FlushDenormals() { _mm_setcsr(saved_); }

private:
    unsigned saved_;
#endif
};

// out[x] = (c[x-1] + c[x+1] + down[x] + up[x] + alpha * b[x]) * beta for x in [1, n-1).
FLUID_ROW_KERNEL void JacobiRow(float* __restrict out, const float* __restrict c, const float* __restrict down,
                                const float* __restrict up, const float* __restrict b, float alpha, float beta, int n) {
    for (int x = 1; x < n - 1; ++x) out[x] = (c[x - 1] + c[x + 1] + down[x] + up[x] + alpha * b[x]) * beta;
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

struct Bilinear {
    int i00, i10, i01, i11;
    float fx, fy;
};

// The clamped bilinear footprint of texture coordinate (s, t) on an n x n grid, as the
// reference kernels take it.
inline Bilinear Footprint(float s, float t, int n, std::size_t stride) {
    const float px = s * static_cast<float>(n) - 0.5f, py = t * static_cast<float>(n) - 0.5f;
    const float fx0 = std::floor(px), fy0 = std::floor(py);
    // Clamp in float first: a far-off coordinate must not overflow the int conversion.
    const float lim = static_cast<float>(n);
    const int x0 = static_cast<int>(std::clamp(fx0, -1.0f, lim)), y0 = static_cast<int>(std::clamp(fy0, -1.0f, lim));
    const int xa = std::clamp(x0, 0, n - 1), xb = std::clamp(x0 + 1, 0, n - 1);
    const int ya = std::clamp(y0, 0, n - 1), yb = std::clamp(y0 + 1, 0, n - 1);
    const auto at = [&](int x, int y) { return static_cast<int>(static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x)); };
    return {at(xa, ya), at(xb, ya), at(xa, yb), at(xb, yb), px - fx0, py - fy0};
}

inline float Lerp(float p, float q, float s) { return p + (q - p) * s; }

inline float Sample(const float* f, const Bilinear& b) {
    return Lerp(Lerp(f[b.i00], f[b.i10], b.fx), Lerp(f[b.i01], f[b.i11], b.fx), b.fy);
}

}  // namespace

void FluidSolver::Free::operator()(float* p) const { std::free(p); }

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

template <class F>
void FluidSolver::Bands(F&& rows) const {
    WorkerPool& pool = WorkerPool::Shared();
    const int bands = std::max(1, std::min(pool.GetThreadCount(), n_ / kMinRowsPerBand));
    const auto body = [&](int band) {
        FlushDenormals flush;
        const long long n = n_;
        rows(static_cast<int>(n * band / bands), static_cast<int>(n * (band + 1) / bands));
    };
    if (bands == 1) body(0);
    else pool.Run(bands, body);
}

void FluidSolver::AdvectVelocity(float dt, float dissipation) {
    const float eps = 1.0f / static_cast<float>(n_), k = dt * 1.0f * eps;
    Bands([&](int y0, int y1) {
        for (int y = y0; y < y1; ++y) {
            const std::size_t row = static_cast<std::size_t>(y) * stride_;
            const float t = (static_cast<float>(y) + 0.5f) * eps;
            for (int x = 0; x < n_; ++x) {
                const std::size_t i = row + static_cast<std::size_t>(x);
                const Bilinear b = Footprint((static_cast<float>(x) + 0.5f) * eps - k * u_[i], t - k * v_[i], n_, stride_);
                u2_[i] = Sample(u_, b) * dissipation;
                v2_[i] = Sample(v_, b) * dissipation;
            }
        }
    });
    std::swap(u_, u2_), std::swap(v_, v2_);
}

void FluidSolver::Diffuse(float alpha, float beta, int iterations) {
    const int n = n_;
    const auto clamped = [&](const float* c, int x, int y) {
        const auto at = [&](int i, int j) { return c[static_cast<std::size_t>(std::clamp(j, 0, n - 1)) * stride_ + static_cast<std::size_t>(std::clamp(i, 0, n - 1))]; };
        return (at(x - 1, y) + at(x + 1, y) + at(x, y - 1) + at(x, y + 1) + alpha * at(x, y)) * beta;
    };
    for (int it = 0; it < iterations; ++it) {
        Bands([&](int y0, int y1) {
            for (int y = y0; y < y1; ++y) {
                const std::size_t row = static_cast<std::size_t>(y) * stride_;
                for (auto [c, o] : {std::pair<const float*, float*>{u_, u2_}, {v_, v2_}}) {
                    if (y > 0 && y < n - 1) {
                        JacobiRow(o + row, c + row, c + row - stride_, c + row + stride_, c + row, alpha, beta, n);
                        o[row] = clamped(c, 0, y);
                        o[row + static_cast<std::size_t>(n - 1)] = clamped(c, n - 1, y);
                    } else {
                        for (int x = 0; x < n; ++x) o[row + static_cast<std::size_t>(x)] = clamped(c, x, y);
                    }
                }
            }
        });
        std::swap(u_, u2_), std::swap(v_, v2_);
    }
}

void FluidSolver::SplatVelocity(const Splat& s) {
    int x0, y0, x1, y1;
    FluidShaders::SplatBox(s.start, s.end, s.radius, n_, x0, y0, x1, y1);
    const float eps = 1.0f / static_cast<float>(n_);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            glm::vec2 off;
            const float d = FluidShaders::SegmentOffset({(static_cast<float>(x) + 0.5f) * eps, (static_cast<float>(y) + 0.5f) * eps}, s.start, s.end, off);
            const float f = FluidShaders::Falloff(d, s.radius);
            if (f == 0.0f || d == 0.0f) continue;
            const float k = s.amount * f / d;
            const std::size_t i = static_cast<std::size_t>(y) * stride_ + static_cast<std::size_t>(x);
            u_[i] += k * off.x, v_[i] += k * off.y;
        }
    }
}

void FluidSolver::SplatColor(const Splat& s, float* color) const {
    int x0, y0, x1, y1;
    FluidShaders::SplatBox(s.start, s.end, s.radius, n_, x0, y0, x1, y1);
    const float eps = 1.0f / static_cast<float>(n_);
    const float c[4] = {s.color.r, s.color.g, s.color.b, s.color.a};
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            glm::vec2 off;
            const float d = FluidShaders::SegmentOffset({(static_cast<float>(x) + 0.5f) * eps, (static_cast<float>(y) + 0.5f) * eps}, s.start, s.end, off);
            const float k = std::clamp(s.amount * FluidShaders::Falloff(d, s.radius), 0.0f, 1.0f);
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
    Bands([&](int y0, int y1) {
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
    for (int it = 0; it < iterations; ++it) {
        // Interior first, then the band's border texels from the new inner ones: row 1 and
        // row n-2 always lie in the first and last band.
        Bands([&](int y0, int y1) {
            for (int y = std::max(y0, 1); y < std::min(y1, n - 1); ++y) {
                const std::size_t row = static_cast<std::size_t>(y) * stride_;
                JacobiRow(p2_ + row, p_ + row, p_ + row - stride_, p_ + row + stride_, div_ + row, -1.0f, 0.25f, n);
                p2_[row] = p2_[row + 1];
                p2_[row + static_cast<std::size_t>(n - 1)] = p2_[row + static_cast<std::size_t>(n - 2)];
            }
            if (y0 == 0) std::memcpy(p2_, p2_ + stride_, static_cast<std::size_t>(n) * sizeof(float));
            if (y1 == n) std::memcpy(p2_ + static_cast<std::size_t>(n - 1) * stride_, p2_ + static_cast<std::size_t>(n - 2) * stride_, static_cast<std::size_t>(n) * sizeof(float));
        });
        std::swap(p_, p2_);
    }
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
    Bands([&](int y0, int y1) {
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
    Bands([&](int y0, int y1) {
        for (int y = y0; y < y1; ++y) {
            const std::size_t row = static_cast<std::size_t>(y) * stride_;
            const float t = (static_cast<float>(y) + 0.5f) * eps;
            for (int x = 0; x < n_; ++x) {
                const std::size_t i = row + static_cast<std::size_t>(x);
                // Footprint in texel indices of the RGBA storage (stride n).
                const Bilinear b = Footprint((static_cast<float>(x) + 0.5f) * eps - k * u_[i], t - k * v_[i], n_, n);
                float* o = to + (static_cast<std::size_t>(y) * n + static_cast<std::size_t>(x)) * 4;
                for (int ch = 0; ch < 4; ++ch) {
                    const float* f = from + ch;
                    const float a = f[b.i00 * 4], bb = f[b.i10 * 4], c = f[b.i01 * 4], d = f[b.i11 * 4];
                    o[ch] = Lerp(Lerp(a, bb, b.fx), Lerp(c, d, b.fx), b.fy) * dissipation;
                }
            }
        }
    });
}

void FluidSolver::ComputeNormals(const float* color, float* normals) const {
    const int n = n_;
    const auto alpha = [&](int x, int y) {
        return color[(static_cast<std::size_t>(std::clamp(y, 0, n - 1)) * static_cast<std::size_t>(n) + static_cast<std::size_t>(std::clamp(x, 0, n - 1))) * 4 + 3];
    };
    Bands([&](int y0, int y1) {
        for (int y = y0; y < y1; ++y) {
            for (int x = 0; x < n; ++x) {
                const float dx = (alpha(x - 1, y) - alpha(x + 1, y)) * FluidShaders::kNormalSlope;
                const float dy = (alpha(x, y - 1) - alpha(x, y + 1)) * FluidShaders::kNormalSlope;
                const float inv = 1.0f / std::sqrt(dx * dx + dy * dy + 1.0f);
                float* o = normals + (static_cast<std::size_t>(y) * static_cast<std::size_t>(n) + static_cast<std::size_t>(x)) * 4;
                o[0] = dx * inv * 0.5f + 0.5f, o[1] = dy * inv * 0.5f + 0.5f, o[2] = inv * 0.5f + 0.5f, o[3] = 1.0f;
            }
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
