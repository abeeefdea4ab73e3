// The concrete fluid: a whole step on the float planes at 512 x 512 (Viscosity 1, 50 + 50
// Jacobi steps, one splat, one impulse, dt 1/60) on one and two workers; the same step drawn
// through the materials at 128 x 128, whose time x 16 is the same texel count; and 64 splats
// against one plain write of their boxes.
#include <benchmark/benchmark.h>

#include <vector>

#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Render/FluidShaders.h"
#include "Engine/Render/FluidSolver.h"
#include "Engine/Threading/WorkerPool.h"
#include "Scripts/Concrete/FluidSimulation.h"

namespace {

FluidSimulation* MakeFluid(int size, bool drawPath) {
    auto* o = Engine::SceneObject::Create("Fluid");
    o->SetActive(false);
    auto* f = o->AddComponent<FluidSimulation>();
    f->TextureSize = size;
    o->SetActive(true);
    f->SetEnabled(false);
    if (drawPath) f->ForceDrawPath();
    return f;
}

void OneStep(FluidSimulation& f) {
    const glm::vec2 c{0.5f, 0.5f};
    f.AddColor({c, c, 0.05f, 0.8f, {0.6f, 0.6f, 0.62f, 1.0f}, 1.0f / 60.0f});
    f.AddImpulse({c, c, 0.08f, 1.0f});
    f.Step(1.0f / 60.0f);
}

// state.range(0): worker threads.
void BM_FluidStep(benchmark::State& state) {
    Engine::WorkerPool::Configure(static_cast<int>(state.range(0)));
    {
        Engine::Runtime runtime;
        FluidSimulation* f = MakeFluid(512, false);
        for (int i = 0; i < 3; ++i) OneStep(*f);
        for (auto _ : state) OneStep(*f);
    }
    Engine::WorkerPool::Configure(Engine::WorkerPool::DefaultThreadCount());
}
BENCHMARK(BM_FluidStep)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// One step of the drawn passes at 128 x 128; x 16 compares with BM_FluidStep.
void BM_FluidReference(benchmark::State& state) {
    Engine::WorkerPool::Configure(1);
    {
        Engine::Runtime runtime;
        FluidSimulation* f = MakeFluid(128, true);
        for (auto _ : state) OneStep(*f);
    }
    Engine::WorkerPool::Configure(Engine::WorkerPool::DefaultThreadCount());
}
BENCHMARK(BM_FluidReference)->Unit(benchmark::kMillisecond)->UseRealTime();

std::vector<Engine::FluidSolver::Splat> SixtyFourSplats() {
    std::vector<Engine::FluidSolver::Splat> s;
    for (int i = 0; i < 64; ++i) {
        const glm::vec2 c{0.1f + 0.8f * static_cast<float>(i % 8) / 7.0f, 0.1f + 0.8f * static_cast<float>(i / 8) / 7.0f};
        s.push_back({c, c, 0.02f, 0.8f, {0.6f, 0.6f, 0.62f, 1.0f}});
    }
    return s;
}

void BM_FluidSplats(benchmark::State& state) {
    Engine::FluidSolver solver(512);
    std::vector<float> color(512u * 512u * 4u, 0.0f);
    const auto splats = SixtyFourSplats();
    for (auto _ : state) {
        for (const auto& s : splats) {
            solver.SplatColor(s, color.data());
            solver.SplatVelocity(s);
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FluidSplats);

// The floor: one plain write of every box the 64 splats touch (colour and both velocity planes).
void BM_FluidSplatBoxesWrite(benchmark::State& state) {
    std::vector<float> color(512u * 512u * 4u, 0.0f), u(512u * 512u, 0.0f), v(512u * 512u, 0.0f);
    const auto splats = SixtyFourSplats();
    for (auto _ : state) {
        for (const auto& s : splats) {
            int x0, y0, x1, y1;
            Engine::FluidShaders::SplatBox(s.start, s.end, s.radius, 512, x0, y0, x1, y1);
            for (int y = y0; y < y1; ++y) {
                for (int x = x0; x < x1; ++x) {
                    const std::size_t i = static_cast<std::size_t>(y) * 512u + static_cast<std::size_t>(x);
                    for (int ch = 0; ch < 4; ++ch) color[i * 4 + static_cast<std::size_t>(ch)] += 0.5f;
                    u[i] += 0.5f, v[i] += 0.5f;
                }
            }
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FluidSplatBoxesWrite);

}  // namespace
