#pragma once
#include <vector>

#include "Engine/Core/Ref.h"
#include "Kerno/BB/StoredBehaviour.h"

namespace Ombrix::Corvel::Runner {

class InteractableObject;

// Every interactable object on its scene object and below, collected when it is created and again
// at each reset: a track built below it after its creation (its finish line) and rebuilt whenever
// the track's controller is enabled counts too. On the blackboard at every level set-up.
class InteractableObjectsController : public Kerno::BB::StoredBehaviour {
public:
    // Enables each collected object whose EnableOnStart is set, in collection order.
    void EnableInteractableObjectsOnStart();
    // Collects the objects anew and lets every one report its touches again (the level played
    // again).
    void ResetInteractableObjects();

    const std::vector<Engine::Ref<InteractableObject>>& GetInteractableObjects() const { return interactableObjects; }

protected:
    void OnCreate() override;

private:
    void Collect();

    std::vector<Engine::Ref<InteractableObject>> interactableObjects;
};

}  // namespace Ombrix::Corvel::Runner
