// Whole-frame cost of the engine core: many updating components and waiting routines.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "Bench/Support/AllocationCounter.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Routines/Awaitables.h"

namespace {

// The update is a single float addition, so the time measured is mostly the engine's cost of
// reaching each component.
class Spinner : public Engine::Component {
public:
    float angle = 0.0f;

protected:
    void OnUpdate() override { angle += 1.0f; }
};

class Waiter : public Engine::Component {
protected:
    void OnStart() override { StartRoutine(Loop()); }

private:
    // Never finishes: each resume runs straight into the next wait, leaving one suspended routine
    // per component for the whole benchmark.
    Engine::Routine Loop() {
        for (;;) co_await Engine::NextFrame{};
    }
};

void BM_FrameStepUpdates(benchmark::State& state) {
    Engine::Runtime runtime;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) Engine::SceneObject::Create("o")->AddComponent<Spinner>();
    runtime.Step();
    for (auto _ : state) runtime.Step();
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameStepUpdates)->Arg(1000)->Arg(10000);

void BM_FrameStepRoutines(benchmark::State& state) {
    Engine::Runtime runtime;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) Engine::SceneObject::Create("o")->AddComponent<Waiter>();
    // Runs before the allocation total is read, so neither creating the objects nor the first
    // frame counts towards allocs_per_frame.
    runtime.Step();
    const std::uint64_t before = BenchSupport::AllocationCounter::Total();
    for (auto _ : state) runtime.Step();
    state.SetItemsProcessed(state.iterations() * count);
    // An average over the timed frames: 500 allocations in 1000 frames would show as 0.5, and 0
    // means that steady frames allocate nothing.
    state.counters["allocs_per_frame"] =
        static_cast<double>(BenchSupport::AllocationCounter::Total() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FrameStepRoutines)->Arg(1000)->Arg(10000);

}  // namespace
