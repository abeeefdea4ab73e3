#pragma once
#include <cstdint>
#include <vector>

#include "Engine/Content/ClassRef.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace Ombrix::Corvel::Levels {

class IPhaseComponentController;

enum class EnableOn : std::int32_t { BeforeEnter = 0, AfterEnter = 1 };
enum class DisableOn : std::int32_t { BeforeExit = 0, AfterExit = 1 };

// Switches the controller on its scene object (a scene object, a screen) around the enter and
// exit of the phase classes it belongs to. Registers itself with the registry when created.
class PhaseComponent : public Engine::Component {
public:
    EnableOn enableOn = EnableOn::AfterEnter;
    DisableOn disableOn = DisableOn::BeforeExit;
    // Each must be LevelPhase or derive from it.
    std::vector<Engine::ClassRef> levelPhases;

    // Null when the object has no controller.
    IPhaseComponentController* GetPhaseComponentController() const;

    void OnBeforeEnter();
    void OnAfterEnter();
    void OnBeforeExit();
    void OnAfterExit();
    // Always switches the controller off.
    void OnLevelReset();

protected:
    void OnCreate() override;

private:
    void Switch(bool on);

    Engine::Ref<Engine::Component> phaseComponentController_;
};

}  // namespace Ombrix::Corvel::Levels
