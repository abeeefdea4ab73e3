#pragma once
#include "Engine/Content/PersistentEvent.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Kerno/SettingsAwareBehaviour.h"
#include "Kerno/UI/PopupSettings.h"

namespace Ombrix::Kerno::UI {

// A full-screen overlay over a dimmed background; popups stack through the PopupManager, and a
// tap on the background closes the top one (with a haptic tap) unless auto-dispose is off.
class Popup : public SettingsAwareBehaviour<PopupSettings> {
public:
    Engine::Ref<Engine::Canvas> Canvas;          // "The Canvas will be stretched to full screen on Play."
    Engine::Ref<Engine::Image> BackgroundImage;  // "The Background Image will be stretched to full screen on Play."
    Engine::PersistentEvent<> OnShow;
    Engine::PersistentEvent<> OnHide;

    void Show();
    void Hide();
    void SetAutoDispose(bool autoDispose);
    bool IsShown() const { return shown; }

    // Without the manager (it calls these).
    void InternalShow();
    void InternalHide();

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void OnBackgroundClick();

    bool shown = true;
    bool valid_ = false;
    Engine::ListenerId backgroundListener_ = 0;
};

}  // namespace Ombrix::Kerno::UI
