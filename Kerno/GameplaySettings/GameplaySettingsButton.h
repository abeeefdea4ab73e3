#pragma once
#include <string>

#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/Button.h"
#include "Kerno/UI/ToggleButton.h"

namespace Ombrix::Kerno::GameplaySettings {

// A settings-screen switch: next to a UI button and a ToggleButton, it flips the named gameplay
// setting on click and shows its state.
class GameplaySettingsButton : public Engine::Component {
public:
    // The settings name the button switches, e.g. "MusicManager".
    std::string gameplaySettings;

    // Shows the setting's current state.
    void Refresh();

protected:
    void OnCreate() override;
    void OnStart() override { Refresh(); }
    void OnDestroy() override;

private:
    void OnClick();

    Engine::Ref<Engine::Button> button;
    Engine::Ref<UI::ToggleButton> toggleButton;
    Engine::ListenerId clickListener_ = 0;
};

}  // namespace Ombrix::Kerno::GameplaySettings
