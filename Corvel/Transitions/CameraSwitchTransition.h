#pragma once
#include "Corvel/Cameras/ManagedCameraRef.h"
#include "Corvel/Transitions/ITransition.h"

namespace Ombrix::Corvel::Transitions {

// Switches the camera registry to the addressed camera and waits as long as the resulting blend.
class CameraSwitchTransition : public ITransition {
public:
    Cameras::ManagedCameraRef Camera;

    Engine::Routine GetTransitionRoutine() override;
};

}  // namespace Ombrix::Corvel::Transitions
