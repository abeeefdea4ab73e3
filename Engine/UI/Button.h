#pragma once
#include "Engine/Content/PersistentEvent.h"
#include "Engine/Core/Color.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/IPointerClickHandler.h"
#include "Engine/UI/IPointerDownHandler.h"
#include "Engine/UI/IPointerUpHandler.h"
#include "Engine/UI/Graphic.h"

namespace Engine {

enum class ButtonTransition { None, ColorTint };

// A pressable element. OnClick is raised when a pointer that went down on the button goes up on
// it while the button is interactable (its own flag and every canvas group above it). With the
// colour tint transition the target graphic (the object's own graphic unless set) is tinted
// normal, pressed or disabled. OnClick can be wired in data as well as in code.
class Button : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    PersistentEvent<> OnClick;

    bool interactable = true;
    ButtonTransition transition = ButtonTransition::ColorTint;
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    bool IsInteractable() const;
    bool IsPressed() const { return pressed_; }
    // Raises OnClick when interactable, as a click would.
    void Press();

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;

protected:
    void OnDisable() override;
    void OnAfterUpdates() override { ApplyTint(); }

private:
    void ApplyTint();

    bool pressed_ = false;
};

}  // namespace Engine
