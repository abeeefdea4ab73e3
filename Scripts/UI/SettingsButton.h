#pragma once
#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/Button.h"
#include "Kerno/UI/Popup.h"

// Opens its popup (the settings) on a click.
class SettingsButton : public Engine::Component {
public:
    Engine::Ref<Ombrix::Kerno::UI::Popup> popup;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    Engine::Ref<Engine::Button> button;
    Engine::ListenerId listener_ = 0;
};
