#pragma once
#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"
#include "Engine/Routines/Routine.h"
#include "Engine/UI/Button.h"
#include "Kerno/UI/UIScreen.h"

// Toggles a screen `delay` seconds after each click; the screen's state is read after the wait.
class ScreenToggleButton : public Engine::Component {
public:
    Engine::Ref<Ombrix::Kerno::UI::UIScreen> screen;
    float delay = 0.0f;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    Engine::Routine ToggleAfterDelay();

    Engine::Ref<Engine::Button> button;
    Engine::ListenerId listener_ = 0;
};
