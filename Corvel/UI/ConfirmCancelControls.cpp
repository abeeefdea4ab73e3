/*
 * Slides the reset and confirm buttons between their laid-out places and a hidden place at the
 * side. OnCreate() records the laid-out x of each button and then hides both. From there the
 * instant methods set x directly, while the coroutines share Slide(), which tweens it; both ways
 * get the end point from Target(). Only x is changed, so the vertical layout stays as it was.
 */
#include "Corvel/UI/ConfirmCancelControls.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Tween/PropertyTweens.h"
#include "Engine/Tween/Sequence.h"
#include "Engine/Tween/TweenAwaitables.h"
#include "Engine/Tween/TweenManager.h"

namespace Ombrix::Corvel::UI {
namespace {

Engine::RectTransform* RectOf(Engine::Button* button) { return button ? button->GetComponent<Engine::RectTransform>() : nullptr; }

// Accepts null, so callers can pass the rect of an unset button straight in.
void SetX(Engine::RectTransform* rect, float x) {
    if (rect == nullptr) return;
    glm::vec2 p = rect->GetAnchoredPosition();
    p.x = x;
    rect->SetAnchoredPosition(p);
}

}  // namespace

void ConfirmCancelControls::OnCreate() {
    if (!resetButton) Engine::Log::Error("ConfirmCancelControls: field 'resetButton' is not set", this);
    if (!confirmButton) Engine::Log::Error("ConfirmCancelControls: field 'confirmButton' is not set", this);
    resetButtonRectTransform = RectOf(resetButton.Get());
    confirmButtonRectTransform = RectOf(confirmButton.Get());
    // The positions must be read before InstantHide() below moves the buttons, or the hidden place
    // would be recorded as the shown one.
    if (Engine::RectTransform* r = resetButtonRectTransform.Get()) resetButtonInitialXPosition = r->GetAnchoredPosition().x;
    if (Engine::RectTransform* r = confirmButtonRectTransform.Get()) confirmButtonInitialXPosition = r->GetAnchoredPosition().x;
    InstantHide(true, true);
}

// The hidden x is an absolute anchored position, not an offset from the shown one: with a distance
// of 300, reset goes to -300 and confirm to 300, wherever they were laid out.
float ConfirmCancelControls::Target(bool reset, bool show) const {
    if (show) return reset ? resetButtonInitialXPosition : confirmButtonInitialXPosition;
    const float distance = Settings()->ControlsHideDistance();
    return reset ? -distance : distance;
}

void ConfirmCancelControls::InstantShow(bool showReset, bool showConfirm) {
    if (showReset) SetX(resetButtonRectTransform.Get(), Target(true, true));
    if (showConfirm) SetX(confirmButtonRectTransform.Get(), Target(false, true));
}

void ConfirmCancelControls::InstantHide(bool hideReset, bool hideConfirm) {
    if (hideReset) SetX(resetButtonRectTransform.Get(), Target(true, false));
    if (hideConfirm) SetX(confirmButtonRectTransform.Get(), Target(false, false));
}

Engine::Routine ConfirmCancelControls::ShowCoroutine(bool showReset, bool showConfirm) { return Slide(showReset, showConfirm, true); }
Engine::Routine ConfirmCancelControls::HideCoroutine(bool hideReset, bool hideConfirm) { return Slide(hideReset, hideConfirm, false); }

// Starts the slide without waiting for it, for callers that cannot await a routine.
void ConfirmCancelControls::Hide() { StartRoutine(HideCoroutine(true, true)); }

Engine::Routine ConfirmCancelControls::Slide(bool reset, bool confirm, bool show) {
    Engine::RectTransform* resetRect = reset ? resetButtonRectTransform.Get() : nullptr;
    Engine::RectTransform* confirmRect = confirm ? confirmButtonRectTransform.Get() : nullptr;
    // With nothing to move the routine ends at once, without making a sequence.
    if (resetRect == nullptr && confirmRect == nullptr) co_return;
    const float duration = show ? Settings()->ControlsAppearDuration() : Settings()->ControlsDisappearDuration();
    Engine::Sequence sequence = Engine::TweenManager::Get().CreateSequence();
    // Both tweens are inserted at time 0, so the buttons move together and the sequence lasts one
    // `duration`.
    if (resetRect) sequence.Insert(0.0f, Engine::PropertyTweens::AnchoredPositionX(*resetRect, Target(true, show), duration));
    if (confirmRect) sequence.Insert(0.0f, Engine::PropertyTweens::AnchoredPositionX(*confirmRect, Target(false, show), duration));
    co_await Engine::WaitForKill(sequence);
}

}  // namespace Ombrix::Corvel::UI

using Ombrix::Corvel::UI::ConfirmCancelControls;

ENGINE_CONTENT_TYPE(ConfirmCancelControls) {
    type.Base<Ombrix::Kerno::SettingsAwareBehaviour<Ombrix::Corvel::UI::ConfirmCancelControlsSettings>>()
        .Field("resetButton", &ConfirmCancelControls::resetButton)
        .Field("confirmButton", &ConfirmCancelControls::confirmButton)
        .Method("Hide", &ConfirmCancelControls::Hide);
}
