// Level changes of the shipped slice: the frames of three level changes timed alone (wall clock
// and the main thread's processor time), with the file-system calls and asset files read
// meanwhile counted. A first round through the street's levels loads
// every level's assets once before anything is measured.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include <time.h>

#include "Bench/Game/FileSystemProbe.h"
#include "Engine/Content/AssetDatabase.h"
#include "Engine/Content/SceneLoader.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Scripts/Autoplay/AutoplayBot.h"
#include "Scripts/LidoroLevelController.h"
#include "Tests/Engine/Storage/ScopedDataFolder.h"

namespace {

int CurrentLevel() {
    const LidoroLevelController* controller = LidoroLevelController::Instance();
    return controller ? controller->GetCurrentGlobalLevelIndex() : -1;
}

double ThreadSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// A level change: its set-up frame and the frames after it that release unused assets and read
// the next level ahead (its house and pool, and before them, one a frame, the meshes, materials
// and textures they loaded last time).
constexpr std::size_t kChangeFrames = 32;

struct Frames {
    std::vector<double> wall;  // seconds per frame of the level changes
    std::vector<double> cpu;   // the main thread's processor time of those, free of preemption
    double worstOther = 0.0;   // the worst frame between level changes, for comparison
    std::size_t setupFrameDiskLoads = 0;  // asset files read in the frames that set a level up
};

// Steps until `changes` levels have been set up.
Frames PlayLevelChanges(Engine::Runtime& runtime, int changes, benchmark::State& state) {
    auto& assets = runtime.GetService<Engine::AssetDatabase>();
    Frames frames;
    int seen = 0;
    int level = CurrentLevel();
    std::size_t sinceSetUp = kChangeFrames;
    // A level with every construction phase lasts over a minute of play; a flow that stopped
    // changing levels must not hang the run.
    const std::size_t frameLimit = static_cast<std::size_t>(60 * 240 * changes);
    for (std::size_t frame = 0; (seen < changes || sinceSetUp < kChangeFrames) && frame < frameLimit; ++frame) {
        const std::size_t loads = assets.DiskLoadCount();
        const double cpuStart = ThreadSeconds();
        const auto start = std::chrono::steady_clock::now();
        runtime.Step();
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double cpu = ThreadSeconds() - cpuStart;
        const int now = CurrentLevel();
        ++sinceSetUp;
        if (now != level) {
            level = now;
            ++seen;
            sinceSetUp = 0;
            frames.setupFrameDiskLoads += assets.DiskLoadCount() - loads;
        }
        if (sinceSetUp < kChangeFrames) {
            frames.wall.push_back(wall);
            frames.cpu.push_back(cpu);
        } else {
            frames.worstOther = std::max(frames.worstOther, wall);
        }
        if (frame + 1 == frameLimit) state.SkipWithError("the levels stopped changing");
    }
    return frames;
}

double Worst(const std::vector<double>& v) { return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end()); }

// The shipped main scene played by the bot through a first round of level changes; false (the
// benchmark skipped) when the scene does not load.
bool StartSliceOrSkip(Engine::Runtime& runtime, benchmark::State& state) {
    if (runtime.GetService<Engine::SceneLoader>().LoadScene("Main") == nullptr) {
        state.SkipWithError("the main scene did not load");
        return false;
    }
    PlayLevelChanges(runtime, 3, state);
    return true;
}

void BM_SliceLevelChanges(benchmark::State& state) {
    // Saved data of its own, so a benchmark run never touches a player's.
    TestSupport::ScopedDataFolder data;
    // The level flow's lines would drown the figures.
    Engine::Log::SetStderrLevel(Engine::LogLevel::Warning);
    Engine::Runtime runtime;
    // Digging waits for a finger.
    AutoplayBot finger(runtime, 1, 1e9);
    auto& assets = runtime.GetService<Engine::AssetDatabase>();
    if (!StartSliceOrSkip(runtime, state)) return;

    double worst = 0.0, worstCpu = 0.0, worstOther = 0.0;
    std::vector<double> all;
    std::uint64_t fileSystemCalls = 0, diskLoads = 0, setupFrameDiskLoads = 0;
    for (auto _ : state) {
        const std::size_t loadsBefore = assets.DiskLoadCount();
        BenchSupport::FileSystemProbe::Start();
        const Frames frames = PlayLevelChanges(runtime, 3, state);
        BenchSupport::FileSystemProbe::Stop();
        fileSystemCalls += BenchSupport::FileSystemProbe::Calls();
        diskLoads += assets.DiskLoadCount() - loadsBefore;
        setupFrameDiskLoads += frames.setupFrameDiskLoads;
        worst = std::max(worst, Worst(frames.wall));
        worstCpu = std::max(worstCpu, Worst(frames.cpu));
        worstOther = std::max(worstOther, frames.worstOther);
        all.insert(all.end(), frames.wall.begin(), frames.wall.end());
        state.SetIterationTime(Worst(frames.wall));
    }
    std::nth_element(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(all.size() / 2), all.end());
    const double iterations = static_cast<double>(state.iterations());
    state.counters["worst_frame_ms"] = worst * 1e3;
    state.counters["worst_frame_cpu_ms"] = worstCpu * 1e3;
    state.counters["median_change_frame_us"] = all.empty() ? 0.0 : all[all.size() / 2] * 1e6;
    state.counters["worst_other_frame_ms"] = worstOther * 1e3;
    state.counters["fs_calls"] = static_cast<double>(fileSystemCalls) / iterations;
    state.counters["asset_disk_loads"] = static_cast<double>(diskLoads) / iterations;
    state.counters["setup_frame_disk_loads"] = static_cast<double>(setupFrameDiskLoads) / iterations;
}
// The reported time is the worst frame of each run of three level changes.
BENCHMARK(BM_SliceLevelChanges)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

// Loading an asset that is already loaded, for every asset the slice holds after a round of its
// levels: the file-system calls per load (none expected).
void BM_LoadedAssetLookup(benchmark::State& state) {
    // Saved data of its own, so a benchmark run never touches a player's.
    TestSupport::ScopedDataFolder data;
    // The level flow's lines would drown the figures.
    Engine::Log::SetStderrLevel(Engine::LogLevel::Warning);
    Engine::Runtime runtime;
    // Digging waits for a finger.
    AutoplayBot finger(runtime, 1, 1e9);
    auto& assets = runtime.GetService<Engine::AssetDatabase>();
    if (!StartSliceOrSkip(runtime, state)) return;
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
