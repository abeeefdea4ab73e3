/*
 * Declares the button pair's controls: awaitable slides, instant placement, and a plain Hide()
 * that content can call by name. The two buttons are set from content; their rects and shown
 * positions are worked out from them at creation.
 */
#pragma once
#include "Engine/Core/Ref.h"
#include "Engine/Routines/Routine.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/RectTransform.h"
#include "Corvel/UI/ConfirmCancelControlsSettings.h"
#include "Kerno/SettingsAwareBehaviour.h"

namespace Ombrix::Corvel::UI {

// The reset (left) and confirm (right) buttons of the building phases, sliding in from and out
// to the screen sides. Both start hidden.
class ConfirmCancelControls : public Kerno::SettingsAwareBehaviour<ConfirmCancelControlsSettings> {
public:
    Engine::Ref<Engine::Button> resetButton;
    Engine::Ref<Engine::Button> confirmButton;

    Engine::Button* ResetButton() const { return resetButton.Get(); }
    Engine::Button* ConfirmButton() const { return confirmButton.Get(); }

    // In these four methods a false flag leaves that button where it is; ShowCoroutine(true,
    // false) does not hide confirm.
    Engine::Routine ShowCoroutine(bool showReset, bool showConfirm);
    Engine::Routine HideCoroutine(bool hideReset, bool hideConfirm);
    void InstantShow(bool showReset, bool showConfirm);
    void InstantHide(bool hideReset, bool hideConfirm);
    void Hide();

protected:
    void OnCreate() override;

private:
    Engine::Routine Slide(bool reset, bool confirm, bool show);
    float Target(bool reset, bool show) const;

    Engine::Ref<Engine::RectTransform> confirmButtonRectTransform;
    Engine::Ref<Engine::RectTransform> resetButtonRectTransform;
    // Shown x positions, which stay 0 if the button or its rect is missing.
    float resetButtonInitialXPosition = 0.0f;
    float confirmButtonInitialXPosition = 0.0f;
};

}  // namespace Ombrix::Corvel::UI
