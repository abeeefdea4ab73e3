/*
 * Reports the runner's touch on the InteractableObject beside it to the runner's controller,
 * passing itself along so that listeners know which power-up was touched. What the power-up does
 * is left to those listeners.
 */
#include "Corvel/Runner/PowerUp.h"

#include "Corvel/Runner/Fader.h"
#include "Corvel/Runner/InteractableObject.h"
#include "Corvel/Runner/RunnerController.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"

namespace Ombrix::Corvel::Runner {

void PowerUp::OnCreate() {
    interactableObject = GetSceneObject()->GetComponent<InteractableObject>();
    if (!interactableObject.Get()) Engine::Log::Error("PowerUp has no InteractableObject beside it; it reacts to nothing.", this);
}

void PowerUp::OnEnable() {
    InteractableObject* o = interactableObject.Get();
    if (o == nullptr) return;
    // The runner comes with the event, so no reference to it is kept here.
    o->OnPlayerHit.AddListener([this](RunnerController& runner) { runner.PowerUpHit(*this); }, this);
}

void PowerUp::OnDisable() {
    if (InteractableObject* o = interactableObject.Get()) {
        // Disabling must drop the listener, or re-enabling would report each touch twice.
        o->OnPlayerHit.RemoveListeners(this);
        o->OnFaderHit.RemoveListeners(this);
    }
}

}  // namespace Ombrix::Corvel::Runner

ENGINE_CONTENT_TYPE(Ombrix::Corvel::Runner::PowerUp) { type.Base<Engine::Component>(); }
