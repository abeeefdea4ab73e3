// Level changes of the shipped slice: each frame of three level changes timed alone, with the
// file-system calls made meanwhile counted. A first round through the street's levels loads
// every level's assets once before anything is measured.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "Bench/Game/FileSystemProbe.h"
#include "Engine/Content/AssetDatabase.h"
#include "Engine/Content/SceneLoader.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Scripts/LidoroLevelController.h"
#include "Tests/Engine/Storage/ScopedDataFolder.h"

namespace {

int CurrentLevel() {
    const LidoroLevelController* controller = LidoroLevelController::Instance();
    return controller ? controller->GetCurrentGlobalLevelIndex() : -1;
}

// Steps until `changes` levels have been set up; the time of every frame, in seconds.
std::vector<double> PlayLevelChanges(Engine::Runtime& runtime, int changes, benchmark::State& state) {
    std::vector<double> frames;
    int level = CurrentLevel();
    // A level lasts seconds; a flow that stopped changing levels must not hang the run.
    const int frameLimit = 60 * 60 * changes;
    for (int seen = 0; seen < changes && static_cast<int>(frames.size()) < frameLimit;) {
        const auto start = std::chrono::steady_clock::now();
        runtime.Step();
        frames.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        const int now = CurrentLevel();
        if (now != level) {
            level = now;
            ++seen;
        }
    }
    if (static_cast<int>(frames.size()) >= frameLimit) state.SkipWithError("the levels stopped changing");
    return frames;
}

void BM_SliceLevelChanges(benchmark::State& state) {
    // Saved data of its own, so a benchmark run never touches a player's.
    TestSupport::ScopedDataFolder data;
    // The level flow's lines would drown the figures.
    Engine::Log::SetStderrLevel(Engine::LogLevel::Warning);
    Engine::Runtime runtime;
    auto& assets = runtime.GetService<Engine::AssetDatabase>();
    if (runtime.GetService<Engine::SceneLoader>().LoadScene("Main") == nullptr) {
        state.SkipWithError("the main scene did not load");
        return;
    }
    PlayLevelChanges(runtime, 3, state);

    double worst = 0.0;
    std::vector<double> all;
    std::uint64_t fileSystemCalls = 0, diskLoads = 0;
    for (auto _ : state) {
        const std::size_t loadsBefore = assets.DiskLoadCount();
        BenchSupport::FileSystemProbe::Start();
        const std::vector<double> frames = PlayLevelChanges(runtime, 3, state);
        BenchSupport::FileSystemProbe::Stop();
        fileSystemCalls += BenchSupport::FileSystemProbe::Calls();
        diskLoads += assets.DiskLoadCount() - loadsBefore;
        const double iterationWorst = frames.empty() ? 0.0 : *std::max_element(frames.begin(), frames.end());
        worst = std::max(worst, iterationWorst);
        all.insert(all.end(), frames.begin(), frames.end());
        state.SetIterationTime(iterationWorst);
    }
    std::nth_element(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(all.size() / 2), all.end());
    const double iterations = static_cast<double>(state.iterations());
    state.counters["worst_frame_ms"] = worst * 1e3;
    state.counters["median_frame_us"] = all.empty() ? 0.0 : all[all.size() / 2] * 1e6;
    state.counters["fs_calls"] = static_cast<double>(fileSystemCalls) / iterations;
    state.counters["asset_disk_loads"] = static_cast<double>(diskLoads) / iterations;
}
// The reported time is the worst frame of each run of three level changes.
BENCHMARK(BM_SliceLevelChanges)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

// Loading an asset that is already loaded, for every asset the slice holds after a round of its
// levels: the file-system calls per load (none expected).
void BM_LoadedAssetLookup(benchmark::State& state) {
    TestSupport::ScopedDataFolder data;
    Engine::Log::SetStderrLevel(Engine::LogLevel::Warning);
    Engine::Runtime runtime;
    auto& assets = runtime.GetService<Engine::AssetDatabase>();
    if (runtime.GetService<Engine::SceneLoader>().LoadScene("Main") == nullptr) {
        state.SkipWithError("the main scene did not load");
        return;
    }
    PlayLevelChanges(runtime, 3, state);
    const std::vector<std::string> paths = assets.LoadedPaths();
    if (paths.empty()) state.SkipWithError("no asset is loaded");
    std::uint64_t calls = 0;
    for (auto _ : state) {
        BenchSupport::FileSystemProbe::Start();
        for (const std::string& path : paths) benchmark::DoNotOptimize(assets.LoadObject(path));
        BenchSupport::FileSystemProbe::Stop();
        calls += BenchSupport::FileSystemProbe::Calls();
    }
    const double loads = static_cast<double>(state.iterations()) * static_cast<double>(paths.size());
    state.counters["assets"] = static_cast<double>(paths.size());
    state.counters["fs_calls_per_load"] = static_cast<double>(calls) / loads;
    state.SetItemsProcessed(static_cast<std::int64_t>(loads));
}
BENCHMARK(BM_LoadedAssetLookup)->Unit(benchmark::kMicrosecond);

}  // namespace
