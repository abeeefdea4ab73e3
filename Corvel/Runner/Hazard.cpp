/*
 * Passes the touches of the InteractableObject beside it on to two places: the runner's
 * controller, which raises its hazard event with this hazard, and the fader, which fades this
 * hazard's object. Both listeners are tied to the component being enabled.
 */
#include "Corvel/Runner/Hazard.h"

#include "Corvel/Runner/Fader.h"
#include "Corvel/Runner/InteractableObject.h"
#include "Corvel/Runner/RunnerController.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"

namespace Ombrix::Corvel::Runner {

void Hazard::OnCreate() {
    interactableObject = GetSceneObject()->GetComponent<InteractableObject>();
    if (!interactableObject.Get()) Engine::Log::Error("Hazard has no InteractableObject beside it; it reacts to nothing.", this);
}

void Hazard::OnEnable() {
    InteractableObject* o = interactableObject.Get();
    if (o == nullptr) return;
    o->OnPlayerHit.AddListener([this](RunnerController& runner) { runner.HazardHit(*this); }, this);
    // The whole scene object is handed over, so its children fade and lose their colliders as
    // well.
    o->OnFaderHit.AddListener([this](Fader& fader) { fader.Fade(*GetSceneObject()); }, this);
}

void Hazard::OnDisable() {
    if (InteractableObject* o = interactableObject.Get()) {
        o->OnPlayerHit.RemoveListeners(this);
        o->OnFaderHit.RemoveListeners(this);
    }
}

}  // namespace Ombrix::Corvel::Runner

ENGINE_CONTENT_TYPE(Ombrix::Corvel::Runner::Hazard) { type.Base<Engine::Component>(); }
