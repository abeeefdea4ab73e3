// Render kernels: the brush stamp against one plain write of its bounding box (the cost must
// follow the stamp's area, not the canvas's), the stamp split over the worker pool, the pool's
// cost per pass, and clear. Each bound is printed next to its baseline measured in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>

#include "Bench/Support/WallClock.h"
#include "Engine/Render/BuiltinShaders.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/RenderTexture.h"
#include "Engine/Render/RowParallel.h"
#include "Engine/Render/StampKernel.h"
#include "Engine/Threading/WorkerPool.h"

namespace {

using BenchSupport::Clock;
using BenchSupport::Seconds;

// A point stamp of the given radius, moved a little each time so it never lands twice on
// the same texels.
struct StampSetup {
    Engine::RenderTexture canvas{1024, 1024};
    Engine::Material material{Engine::Shader::Find(Engine::BuiltinShaders::kStamp)};
    float t = 0.0f;

    explicit StampSetup(float radius) {
        canvas.Fill(Engine::Color::Clear());
        material.SetFloat("_Radius", radius);
        material.SetFloat("_Opacity", 0.5f);
        material.SetFloat("_MaxOpacity", 1.0f);
        material.SetColor("_PaintColor", Engine::Color::Red());
    }
    void Move() {
        t = t > 0.5f ? 0.0f : t + 0.01f;
        material.SetVector("_From", {0.25f + t, 0.5f, 0, 0});
        material.SetVector("_To", {0.25f + t, 0.5f, 0, 0});
    }
};

// The baseline: the paint colour written once into every texel of a box, row by row.
void WriteBox(Engine::Texture& target, const Engine::TexelRect& box, std::uint32_t texel) {
    std::uint8_t* bytes = target.Bytes().data();
    const std::size_t width = static_cast<std::size_t>(target.GetWidth());
    const int x0 = box.x0, y0 = box.y0, y1 = box.y1, n = box.Width();
    for (int y = y0; y < y1; ++y) {
        std::uint8_t* row = bytes + (static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x0)) * 4;
        for (int x = 0; x < n; ++x) std::memcpy(row + 4 * x, &texel, 4);
    }
    target.MarkChanged(box);
}

// Radius in thousandths of the canvas. Run on one pinned core (taskset -c N): the worker pool
// then has no other thread.
void BM_StampVsBoxWrite(benchmark::State& state) {
    StampSetup s(static_cast<float>(state.range(0)) / 1000.0f);
    const std::uint32_t red = 0xFF0000FFu;
    double stamp = 0.0, write = 0.0;
    for (auto _ : state) {
        s.Move();
        const auto a = Clock::now();
        const Engine::TexelRect box = Engine::Graphics::Blit(nullptr, s.canvas, s.material);
        const auto b = Clock::now();
        WriteBox(s.canvas, box, red);
        const auto c = Clock::now();
        benchmark::DoNotOptimize(s.canvas.Bytes().data());
        stamp += Seconds(a, b);
        write += Seconds(b, c);
        state.SetIterationTime(Seconds(a, b));
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["stamp_us"] = stamp / n * 1e6;
    state.counters["box_write_us"] = write / n * 1e6;
    state.counters["ratio"] = stamp / write;
    state.counters["bound"] = state.range(0) >= 200 ? 2.0 : 3.0;
}
BENCHMARK(BM_StampVsBoxWrite)->Arg(20)->Arg(200)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Cost per texel of the stamp's box over a table of radii: flat when the cost follows the area.
void BM_StampArea(benchmark::State& state) {
    StampSetup s(static_cast<float>(state.range(0)) / 1000.0f);
    long long texels = 0;
    for (auto _ : state) {
        s.Move();
        texels += Engine::Graphics::Blit(nullptr, s.canvas, s.material).Area();
        benchmark::DoNotOptimize(s.canvas.Bytes().data());
    }
    state.counters["box_texels"] = static_cast<double>(texels) / static_cast<double>(state.iterations());
    state.counters["ns_per_texel"] = benchmark::Counter(static_cast<double>(texels) * 1e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_StampArea)->Arg(5)->Arg(10)->Arg(20)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMicrosecond);

// An r = 0.2 stamp on the shared pool of one thread, then of two (run on two pinned cores:
// taskset -c N,M). The two-thread row prints its ratio to the one-thread row of the same run.
// Bound: 0.6.
double gOneThreadStampUs = 0.0;

void BM_StampThreads(benchmark::State& state) {
    const int threads = static_cast<int>(state.range(0));
    Engine::WorkerPool::Configure(threads);
    StampSetup s(0.2f);
    double total = 0.0;
    for (auto _ : state) {
        s.Move();
        const auto a = Clock::now();
        Engine::Graphics::Blit(nullptr, s.canvas, s.material);
        total += Seconds(a, Clock::now());
        benchmark::DoNotOptimize(s.canvas.Bytes().data());
    }
    Engine::WorkerPool::Configure(Engine::WorkerPool::DefaultThreadCount());
    const double us = total / static_cast<double>(state.iterations()) * 1e6;
    state.counters["stamp_us"] = us;
    if (threads == 1) gOneThreadStampUs = us;
    if (threads > 1 && gOneThreadStampUs > 0.0) {
        state.counters["ratio"] = us / gOneThreadStampUs;
        state.counters["bound"] = 0.6;
    }
}
BENCHMARK(BM_StampThreads)->Arg(1)->Arg(2)->UseRealTime()->Unit(benchmark::kMicrosecond);

// A chain of 100 small passes through RowParallel against the same row work called directly:
// the pool's cost per pass (bound: 2 us). Also the cost of a pass actually handed to the
// workers (two bands of a few rows), for the solvers that split every step.
void BM_PoolChain(benchmark::State& state) {
    constexpr int kPasses = 100, kRows = 16, kWidth = 64;
    std::vector<float> grid(static_cast<std::size_t>(kRows) * kWidth, 1.0f);
    auto rows = [&grid](int a, int b) {
        for (int y = a; y < b; ++y)
            for (int x = 0; x < kWidth; ++x) grid[static_cast<std::size_t>(y) * kWidth + x] *= 1.0001f;
    };
    Engine::WorkerPool& pool = Engine::WorkerPool::Shared();
    double direct = 0.0, pooled = 0.0, dispatched = 0.0;
    for (auto _ : state) {
        const auto a = Clock::now();
        for (int i = 0; i < kPasses; ++i) rows(0, kRows);
        const auto b = Clock::now();
        for (int i = 0; i < kPasses; ++i) Engine::RowParallel::For(0, kRows, kWidth, rows);
        const auto c = Clock::now();
        for (int i = 0; i < kPasses; ++i) pool.Run(2, [&](int band) { rows(band * kRows / 2, (band + 1) * kRows / 2); });
        const auto d = Clock::now();
        benchmark::DoNotOptimize(grid.data());
        direct += Seconds(a, b);
        pooled += Seconds(b, c);
        dispatched += Seconds(c, d);
        state.SetIterationTime(Seconds(b, c));
    }
    const double passes = static_cast<double>(state.iterations()) * kPasses;
    state.counters["direct_us_per_pass"] = direct / passes * 1e6;
    state.counters["overhead_us_per_pass"] = (pooled - direct) / passes * 1e6;
    state.counters["bound_us"] = 2.0;
    state.counters["handed_out_overhead_us"] = (dispatched - direct) / passes * 1e6;
    state.counters["threads"] = pool.GetThreadCount();
}
BENCHMARK(BM_PoolChain)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_Clear(benchmark::State& state) {
    Engine::RenderTexture canvas(1024, 1024);
    Engine::Material clear(Engine::Shader::Find(Engine::BuiltinShaders::kClear));
    clear.SetColor("_Color", Engine::Color::Clear());
    for (auto _ : state) {
        Engine::Graphics::Blit(nullptr, canvas, clear);
        benchmark::DoNotOptimize(canvas.Bytes().data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(canvas.Bytes().size()));
}
BENCHMARK(BM_Clear)->Unit(benchmark::kMicrosecond);

}  // namespace
