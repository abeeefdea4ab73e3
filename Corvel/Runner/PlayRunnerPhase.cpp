/*
 * Ties a level phase to the runner's events. Entering enables the track's objects, subscribes to
 * OnFinishRun and starts the run, then returns without waiting; the finish event completes the
 * phase later.
 */
#include "Corvel/Runner/PlayRunnerPhase.h"

#include "Corvel/Runner/InteractableObjectsController.h"
#include "Corvel/Runner/RunnerController.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Log.h"
#include "Kerno/BB/Blackboard.h"

namespace Ombrix::Corvel::Runner {

void PlayRunnerPhase::OnPhaseReset() {
    // Uses the runner remembered by the last OnEnter; before a first entry there is none and
    // nothing happens.
    if (RunnerController* runner = runnerController.Get()) runner->OnFinishRun.RemoveListeners(this);
}

Engine::Routine PlayRunnerPhase::OnEnter() {
    Kerno::BB::Blackboard* bb = GetBB();
    if (bb != nullptr) {
        if (InteractableObjectsController* objects = bb->Get<InteractableObjectsController>()) objects->EnableInteractableObjectsOnStart();
    }
    RunnerController* runner = bb ? bb->Get<RunnerController>() : nullptr;
    if (runner == nullptr) {
        Engine::Log::Error("PlayRunnerPhase found no RunnerController on the blackboard; the run cannot start.", this);
        co_return;
    }
    runnerController = runner;
    // Entering again without a reset would otherwise add a second listener and complete the phase
    // twice.
    runner->OnFinishRun.RemoveListeners(this);
    runner->OnFinishRun.AddListener([this] { OnFinish(); }, this);
    // Comes after the subscription, so a run finished by one of its own start listeners still
    // completes the phase.
    runner->StartRun();
    co_return;
}

Engine::Routine PlayRunnerPhase::OnExit() { co_return; }

}  // namespace Ombrix::Corvel::Runner

ENGINE_CONTENT_TYPE(Ombrix::Corvel::Runner::PlayRunnerPhase) { type.Base<Ombrix::Corvel::Levels::LevelPhase>(); }
