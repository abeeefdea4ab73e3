/*
 * Prepares a play by raising the runner controller's OnReset. The objects controller is subscribed
 * to that event first, so one ResetController call reaches both the runner's listeners and the
 * track's objects.
 */
#include "Corvel/Runner/SetupRunnerPhase.h"

#include "Corvel/Runner/InteractableObjectsController.h"
#include "Corvel/Runner/RunnerController.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Log.h"
#include "Kerno/BB/Blackboard.h"

namespace Ombrix::Corvel::Runner {

void SetupRunnerPhase::OnAction() {
    Kerno::BB::Blackboard* bb = GetBB();
    RunnerController* runner = bb ? bb->Get<RunnerController>() : nullptr;
    if (runner == nullptr) {
        Engine::Log::Error("SetupRunnerPhase found no RunnerController on the blackboard.", this);
        return;
    }
    // The hits of a play before this one would keep the finish line from ever firing again.
    if (InteractableObjectsController* objects = bb->Get<InteractableObjectsController>()) {
        // The objects controller is the listener's owner, so repeated set-ups replace its listener
        // instead of adding another.
        runner->OnReset.RemoveListeners(objects);
        runner->OnReset.AddListener([objects] { objects->ResetInteractableObjects(); }, objects);
    }
    // Has to follow the subscription, or the first reset would miss the objects.
    runner->ResetController();
}

}  // namespace Ombrix::Corvel::Runner

ENGINE_CONTENT_TYPE(Ombrix::Corvel::Runner::SetupRunnerPhase) { type.Base<Ombrix::Corvel::Levels::InstantPhase>(); }
