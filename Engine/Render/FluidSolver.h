#pragma once
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "Engine/Core/Color.h"

namespace Engine {

// The grid fluid step on plain float planes: velocity (u, v), pressure and divergence as
// separate planes whose rows are padded to a multiple of 16 floats and 64-byte aligned,
// ping-pong pairs swapped by pointer. Colour and normals live in caller-owned RGBA float
// storage (size x size texels, rows bottom to top), so a texture's own storage is advected in
// place of a copy. Each pass splits its rows into bands on the shared WorkerPool; a row's
// result never depends on the split, so any thread count gives the same bits. The Jacobi
// sweeps run a few steps per pass over memory, each band's rows moving through a small window
// of rows per step (temporal blocking), which also leaves every value as one step at a time
// gives it. Denormals are flushed while a band runs (FlushDenormals), as in the drawn passes.
//
// It computes what the built-in fluid shaders compute through full-target draws (FluidShaders),
// with the same formulas in the same order, to the bit.
class FluidSolver {
public:
    struct Splat {
        glm::vec2 start{0.0f}, end{0.0f};
        float radius = 0.0f;
        float amount = 0.0f;  // strength x timestep
        Color color{};
    };
    struct Settings {
        float dt = 0.0f;             // already scaled; a non-positive dt skips diffusion
        float viscosity = 1.0f;      // 0 or less skips diffusion
        float velocityLongevity = 1.0f;
        float colorLongevity = 1.0f;
        int iterations = 50;
    };

    // Hand-written AVX-512 kernels run where the CPU has them; switched off, the plain loops
    // run everywhere (tests hold both to the same bits).
    static void SetWideKernels(bool enabled);

    explicit FluidSolver(int size);
    ~FluidSolver();
    FluidSolver(const FluidSolver&) = delete;
    FluidSolver& operator=(const FluidSolver&) = delete;

    int Size() const { return n_; }
    std::size_t Stride() const { return stride_; }
    // Every plane back to zero.
    void Reset();

    // The whole step: velocity advection, diffusion, the colour splats onto `color`, the
    // impulses, divergence, pressure solve, projection with the velocity border, colour
    // advection from `color` into `colorScratch` (the caller swaps the two storages after),
    // then the normals of the advected colour into `normals`.
    void Step(const Settings& s, const std::vector<Splat>& colorSplats, const std::vector<Splat>& impulses, float* color,
              float* colorScratch, float* normals);

    // Single passes, for Step and for the tests.
    void AdvectVelocity(float dt, float dissipation);
    void Diffuse(float alpha, float beta, int iterations);
    void SplatVelocity(const Splat& s);
    void SplatColor(const Splat& s, float* color) const;
    void ComputeDivergence();
    void SolvePressure(int iterations);
    void ProjectWithBorder();
    void AdvectColor(float dt, float dissipation, const float* from, float* to) const;
    void ComputeNormals(const float* color, float* normals) const;

    // Plane rows, bottom to top, Stride() floats apart.
    const float* U() const { return u_; }
    const float* V() const { return v_; }
    const float* Pressure() const { return p_; }
    const float* Divergence() const { return div_; }

private:
    int BandCount() const;
    // rows(y0, y1, band) for each band of rows, on the shared pool.
    template <class F>
    void Bands(F&& rows) const;
    // Rows of a plane from row `first` on.
    struct Rows {
        float* base;
        int first;
    };
    template <class Row>
    void Pipeline(const Rows& src, const Rows& dst, int y0, int y1, int levels, float* scratch, bool edgeRows, Row&& row) const;
    template <class Row>
    void Solve(std::initializer_list<std::pair<float**, float**>> planes, int iterations, bool edgeRows, Row&& row);
    // Per band: the window rows of the Jacobi steps between and two planes of the band's rows
    // and their margins.
    void EnsureScratch();
    std::size_t BandRows() const;
    std::size_t ScratchPerBand() const;
    float* Scratch(int band) const;
    float* BandPlane(int band, int which) const;
    std::size_t RingStride() const;
    float* Plane(int index) const { return storage_.get() + static_cast<std::size_t>(index) * planeSize_; }

    int n_;
    std::size_t stride_;
    std::size_t planeSize_;
    struct Free {
        void operator()(float* p) const;
    };
    std::unique_ptr<float, Free> storage_;
    float *u_, *v_, *u2_, *v2_, *p_, *p2_, *div_;
    std::unique_ptr<float, Free> scratch_;
    int scratchBands_ = 0;
};

}  // namespace Engine
