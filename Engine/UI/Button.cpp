/*
 * Turns pointer callbacks into a pressed flag, a click event and a tint. ApplyTint works the
 * colour out from current state on every call, so repeating it after updates is harmless and picks
 * up changes to the public fields.
 */
#include "Engine/UI/Button.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/UI/CanvasGroup.h"

namespace Engine {

bool Button::IsInteractable() const { return interactable && CanvasGroup::AllowsInteraction(GetSceneObject()); }

void Button::Press() {
    if (IsActiveAndEnabled() && IsInteractable()) OnClick.Invoke();
}

void Button::OnPointerDown(const PointerEventData&) {
    pressed_ = true;
    ApplyTint();
}

void Button::OnPointerUp(const PointerEventData&) {
    pressed_ = false;
    ApplyTint();
}

void Button::OnPointerClick(const PointerEventData&) { Press(); }

void Button::OnDisable() {
    pressed_ = false;
    ApplyTint();
}

void Button::ApplyTint() {
    Graphic* g = targetGraphic.Get();
    if (!g) g = GetComponent<Graphic>();
    if (!g) return;
    if (transition == ButtonTransition::None) {
        // White multiplies to no change, so switching to None also removes a tint applied earlier.
        g->SetTint(Color::White());
    } else if (!IsInteractable()) {
        g->SetTint(disabledColor);
    } else {
        g->SetTint(pressed_ && IsActiveAndEnabled() ? pressedColor : normalColor);
    }
}

}  // namespace Engine
