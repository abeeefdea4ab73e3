#pragma once
#include "Corvel/UI/PhaseScreen.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"

// The map's screen: the customer's request popup with Tap to start, the album and shop buttons.
class SagaScreen : public Ombrix::Corvel::UI::PhaseScreen {
public:
    Engine::Ref<Engine::Button> TapToStartButton;
    Engine::Ref<Engine::CanvasGroup> TapToStartCanvasGroup;
    Engine::Ref<Engine::Button> AlbumButton;
    Engine::Ref<Engine::Button> ShopButton;
    Engine::Ref<Engine::Image> CustomerIcon;
    Engine::Ref<Engine::Image> PoolIcon;
    Engine::Ref<Engine::CanvasGroup> CustomerRequestCanvasGroup;

    // Pops the request in (fade and overshoot), then fades Tap to start in.
    void ShowRequestPopup();
    void HideRequestPopup() { Reset(); }
    void Reset();
    void ShowTapToStart();
    void HideTapToStart();
};
