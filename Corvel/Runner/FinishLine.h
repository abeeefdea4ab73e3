#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace Ombrix::Corvel::Runner {

class InteractableObject;

// The end of the track: enables its object when the scene starts (whatever EnableOnStart says), and
// the runner touching it finishes the run.
class FinishLine : public Engine::Component {
public:
    InteractableObject* GetInteractableObject() const { return interactableObject.Get(); }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Ref<InteractableObject> interactableObject;
};

}  // namespace Ombrix::Corvel::Runner
