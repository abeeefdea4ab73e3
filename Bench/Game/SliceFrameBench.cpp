// Whole frames of the shipped slice: the game step alone, and the step drawn by the presenter
// into a hidden window (SDL's offscreen driver unless a display driver is set).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <memory>

#include "Bench/Support/AllocationCounter.h"
#include "Bench/Support/ScopedScreenSize.h"
#include "Engine/Content/SceneLoader.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Platform/Gpu/RenderFeatures.h"
#include "Engine/Platform/Presenter.h"
#include "Engine/Platform/Window.h"
#include "Scripts/Digging/DiggingPhase.h"
#include "Scripts/LidoroLevelController.h"
#include "Tests/Engine/Storage/ScopedDataFolder.h"
#include "Kerno/BB/Blackboard.h"
#include "Scripts/Autoplay/AutoplayBot.h"
#include "Scripts/MeshMorphing/ShapeMorpher.h"
#include "Scripts/Pool/PoolController.h"

namespace {

void StartSlice(Engine::Runtime& runtime, benchmark::State& state) {
    // The level flow's lines would drown the figures.
    Engine::Log::SetStderrLevel(Engine::LogLevel::Warning);
    if (runtime.GetService<Engine::SceneLoader>().LoadScene("Main") == nullptr) state.SkipWithError("the main scene did not load");
    runtime.RunFrames(30);
}

void BM_SliceFrame(benchmark::State& state) {
    // Saved data of its own, so a benchmark run never touches a player's.
    TestSupport::ScopedDataFolder data;
    Engine::Runtime runtime;
    StartSlice(runtime, state);
    const std::uint64_t before = BenchSupport::AllocationCounter::Total();
    for (auto _ : state) runtime.Step();
    // A steady frame of the slice should allocate nothing.
    state.counters["allocs_per_frame"] =
        static_cast<double>(BenchSupport::AllocationCounter::Total() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SliceFrame)->Unit(benchmark::kMicrosecond);

// The look's costly parts, each switchable, so every one can be weighed against the frame with
// all of them off in the same run.
struct Look {
    const char* name;
    bool multisampling, shadows, water, sky, fog;
};
constexpr Look kLooks[] = {
    {"all off", false, false, false, false, false},
    {"all on", true, true, true, true, true},
    {"no multisampling", false, true, true, true, true},
    {"no shadows", true, false, true, true, true},
    {"no water", true, true, false, true, true},
    {"only multisampling", true, false, false, false, false},
    {"only shadows", false, true, false, false, false},
    {"only water", false, false, true, false, false},
    {"only sky and fog", false, false, false, true, true},
};

// The drawn frame at 1280x720 (landscape, as the benchmark's reference size).
void BM_SlicePresentedFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // Saved data of its own, so a benchmark run never touches a player's.
    TestSupport::ScopedDataFolder data;
    BenchSupport::ScopedScreenSize screen;
    Engine::Platform::WindowOptions options;
    options.hidden = true;
    options.vsync = false;
    options.width = 1280;
    options.height = 720;
    auto window = std::make_unique<Engine::Platform::Window>(options);
    auto presenter = std::make_unique<Engine::Platform::Presenter>();
    const Look& look = kLooks[state.range(0)];
    Engine::Platform::RenderFeatures features;
    features.multisampling = look.multisampling;
    features.shadows = look.shadows;
    features.water = look.water;
    features.sky = look.sky;
    features.fog = look.fog;
    presenter->SetFeatures(features);
    state.SetLabel(look.name);
    {
        Engine::Runtime runtime;
        StartSlice(runtime, state);
        for (auto _ : state) {
            runtime.Step();
            presenter->Render(runtime, window->GetDrawableSize());
            window->SwapBuffers();
        }
    }
    presenter.reset();
}
BENCHMARK(BM_SlicePresentedFrame)->DenseRange(0, static_cast<int>(std::size(kLooks)) - 1)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The game step while a finger digs the first pit (strokes, dirt, sound, the morph): the level
// restarts, untimed, whenever the pit is finished.
void BM_DiggingFrame(benchmark::State& state) {
    TestSupport::ScopedDataFolder data;
    Engine::Runtime runtime;
    StartSlice(runtime, state);
    AutoplayBot finger(runtime, 1, 1e9);
    auto digging = [] {
        auto* controller = LidoroLevelController::Instance();
        auto* phase = controller ? dynamic_cast<DiggingPhase*>(controller->GetCurrentPhase()) : nullptr;
        return phase != nullptr && !phase->IsFinishing();
    };
    for (int f = 0; f < 600 && !digging(); ++f) runtime.Step();
    if (!digging()) state.SkipWithError("the slice never reached digging");
    std::int64_t restarts = 0;
    for (auto _ : state) {
        runtime.Step();
        if (!digging()) {
            state.PauseTiming();
            LidoroLevelController::Instance()->RestartLevel();
            for (int f = 0; f < 600 && !digging(); ++f) runtime.Step();
            ++restarts;
            state.ResumeTiming();
        }
    }
    state.counters["restarts"] = static_cast<double>(restarts);
}
BENCHMARK(BM_DiggingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
