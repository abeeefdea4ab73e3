/*
 * Turns trigger contacts into at most one runner hit and one fader hit between resets. A contact
 * must pass a layer mask, and the matching component must then be found from the touching object
 * upwards.
 */
#include "Corvel/Runner/InteractableObject.h"

#include "Corvel/Runner/Fader.h"
#include "Corvel/Runner/RunnerController.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Physics/Collider.h"

namespace Ombrix::Corvel::Runner {

void InteractableObject::Enable() {
    if (isEnabled) return;
    isEnabled = true;
    OnEnable.Invoke();
}

// Leaves isEnabled alone: an object enabled in an earlier play stays enabled and does not raise
// OnEnable again.
void InteractableObject::ResetHits() { alreadyHitPlayer = alreadyHitFader = false; }

void InteractableObject::OnTriggerEnter(Engine::Collider& other) {
    Engine::SceneObject* object = other.GetSceneObject();
    if (isEnabled && !alreadyHitPlayer && Player.Contains(object->GetLayer())) {
        if (RunnerController* runner = object->GetComponentInParent<RunnerController>(true)) {
            // Set before the event, so a contact arriving while the listeners run is not reported
            // twice.
            alreadyHitPlayer = true;
            OnPlayerHit.Invoke(*runner);
        }
    }
    // Faders act on objects that do not take part yet too.
    if (!alreadyHitFader && Fader.Contains(object->GetLayer())) {
        // The qualifier is needed because the mask field Fader hides the class name here.
        if (Runner::Fader* fader = object->GetComponentInParent<Runner::Fader>(true)) {
            alreadyHitFader = true;
            OnFaderHit.Invoke(*fader);
        }
    }
}

}  // namespace Ombrix::Corvel::Runner

ENGINE_CONTENT_TYPE(Ombrix::Corvel::Runner::InteractableObject) {
    using T = Ombrix::Corvel::Runner::InteractableObject;
    type.Base<Engine::Component>().Field("EnableOnStart", &T::EnableOnStart).Field("Player", &T::Player).Field("Fader", &T::Fader);
}
