/*
 * Ends the run when the runner touches the InteractableObject beside it. That object is looked up
 * on creation, enabled at start, and carries the listener that calls FinishRun while this
 * component is enabled.
 */
#include "Corvel/Runner/FinishLine.h"

#include "Corvel/Runner/Fader.h"
#include "Corvel/Runner/InteractableObject.h"
#include "Corvel/Runner/RunnerController.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"

namespace Ombrix::Corvel::Runner {

void FinishLine::OnCreate() {
    interactableObject = GetSceneObject()->GetComponent<InteractableObject>();
    if (!interactableObject.Get()) Engine::Log::Error("FinishLine has no InteractableObject beside it; it reacts to nothing.", this);
}

void FinishLine::OnStart() {
    // Enable returns early on an enabled object, so the objects controller may call it too.
    if (InteractableObject* o = interactableObject.Get()) o->Enable();
}

void FinishLine::OnEnable() {
    InteractableObject* o = interactableObject.Get();
    if (o == nullptr) return;
    o->OnPlayerHit.AddListener([](RunnerController& runner) { runner.FinishRun(); }, this);
}

void FinishLine::OnDisable() {
    if (InteractableObject* o = interactableObject.Get()) {
        // The owner given to AddListener is the key; a listener left behind would finish the run
        // twice after re-enabling.
        o->OnPlayerHit.RemoveListeners(this);
        o->OnFaderHit.RemoveListeners(this);
    }
}

}  // namespace Ombrix::Corvel::Runner

ENGINE_CONTENT_TYPE(Ombrix::Corvel::Runner::FinishLine) { type.Base<Engine::Component>(); }
