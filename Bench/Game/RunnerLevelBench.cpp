// One game step of the shipped runner level, the runner running (no finger: it rides straight
// through its hazards), restarted on the same scene whenever it reaches the finish.
#include <benchmark/benchmark.h>

#include "Corvel/Inventory/InventorySettings.h"
#include "Engine/Content/SceneLoader.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Storage/KeyValueStore.h"
#include "Engine/Storage/StorageService.h"
#include "Scripts/LidoroLevelController.h"
#include "Tests/Engine/Storage/ScopedDataFolder.h"

namespace {

bool InRun() {
    const LidoroLevelController* c = LidoroLevelController::Instance();
    const auto* phase = c ? c->GetCurrentPhase() : nullptr;
    return phase != nullptr && phase->GetSceneObject()->GetName() == "RunnerPlay";
}

void BM_RunnerLevelStep(benchmark::State& state) {
    TestSupport::ScopedDataFolder data;
    Engine::Log::SetStderrLevel(Engine::LogLevel::Warning);
    Engine::RuntimeOptions options;
    options.fixedDelta = 1.0 / 60.0;
    Engine::Runtime runtime(options);
    // Saved progress makes the runner level (the sixth, ending the second day) the next one.
    runtime.GetService<Engine::StorageService>().Store().SetInt(Ombrix::Corvel::Inventory::InventorySettings::KeyLastCompletedLevelIndex, 4);
    if (runtime.GetService<Engine::SceneLoader>().LoadScene("Main") == nullptr) {
        state.SkipWithError("the main scene did not load");
        return;
    }
    for (int i = 0; i < 600 && !InRun(); ++i) runtime.Step();
    if (!InRun()) {
        state.SkipWithError("the runner level never started its run");
        return;
    }
    for (auto _ : state) {
        runtime.Step();
        if (!InRun()) {
            state.PauseTiming();
            LidoroLevelController::Instance()->RestartLevel();
            for (int i = 0; i < 600 && !InRun(); ++i) runtime.Step();
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_RunnerLevelStep)->Name("BM_RunnerStep/ShippedLevel")->Unit(benchmark::kMicrosecond);

}  // namespace
