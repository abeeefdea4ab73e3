#pragma once
#include "Corvel/Levels/LevelPhase.h"
#include "Engine/Core/Ref.h"

namespace Ombrix::Corvel::Runner {

class RunnerController;

// The run: enables the track's objects, starts the runner, and completes when the run finishes
// (the finish line, or any other listener raising OnFinishRun).
class PlayRunnerPhase : public Levels::LevelPhase {
public:
    void OnPhaseReset() override;
    Engine::Routine OnEnter() override;
    Engine::Routine OnExit() override;
    void OnFinish() { CompletePhase(); }

private:
    Engine::Ref<RunnerController> runnerController;
};

}  // namespace Ombrix::Corvel::Runner
