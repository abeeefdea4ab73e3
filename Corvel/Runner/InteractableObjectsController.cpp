/*
 * Keeps a list of the interactable objects below its scene object and passes enabling and hit
 * resets on to them. The list is a snapshot, so objects built after a collection are reached only
 * once a reset has collected again.
 */
#include "Corvel/Runner/InteractableObjectsController.h"

#include "Corvel/Runner/InteractableObject.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/SceneObject.h"

namespace Ombrix::Corvel::Runner {

void InteractableObjectsController::OnCreate() { Collect(); }

void InteractableObjectsController::Collect() {
    interactableObjects.clear();
    for (InteractableObject* o : GetSceneObject()->GetComponentsInChildren<InteractableObject>(true)) interactableObjects.emplace_back(o);
}

void InteractableObjectsController::EnableInteractableObjectsOnStart() {
    for (const auto& ref : interactableObjects) {
        // An object may have been destroyed since the list was made, hence the null check.
        if (InteractableObject* o = ref.Get(); o != nullptr && o->EnableOnStart) o->Enable();
    }
}

void InteractableObjectsController::ResetInteractableObjects() {
    Collect();
    for (const auto& ref : interactableObjects) {
        if (InteractableObject* o = ref.Get()) o->ResetHits();
    }
}

}  // namespace Ombrix::Corvel::Runner

ENGINE_CONTENT_TYPE(Ombrix::Corvel::Runner::InteractableObjectsController) { type.Base<Ombrix::Kerno::BB::StoredBehaviour>(); }
