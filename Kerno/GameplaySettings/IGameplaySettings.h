#pragma once

namespace Ombrix::Kerno::GameplaySettings {

// A service the player can switch on and off from the settings screen. On a component,
// SetEnabled(bool) hides Component::SetEnabled: callers that mean the component's own flag call
// it through Engine::Component.
class IGameplaySettings {
public:
    virtual ~IGameplaySettings() = default;
    // Applies the on or off state.
    virtual void SetEnabled(bool enabled) = 0;
};

}  // namespace Ombrix::Kerno::GameplaySettings
