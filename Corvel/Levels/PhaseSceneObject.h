#pragma once
#include "Corvel/Levels/IPhaseComponentController.h"
#include "Engine/Core/Component.h"

namespace Ombrix::Corvel::Levels {

// Switches its own scene object on and off for a phase component.
class PhaseSceneObject : public Engine::Component, public IPhaseComponentController {
public:
    void Enable() override;
    void Disable() override;
};

}  // namespace Ombrix::Corvel::Levels
