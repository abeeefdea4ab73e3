#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace Ombrix::Corvel::Runner {

class InteractableObject;

// An obstacle: the runner hitting it is reported to the runner controller; a fader touching it fades it out.
class Hazard : public Engine::Component {
public:
    InteractableObject* GetInteractableObject() const { return interactableObject.Get(); }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Ref<InteractableObject> interactableObject;
};

}  // namespace Ombrix::Corvel::Runner
