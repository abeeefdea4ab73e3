#pragma once
#include "Engine/Core/Color.h"
#include "Engine/Core/Component.h"

namespace Engine {

class Canvas;
class RectTransform;

// Something a canvas draws in its RectTransform's rectangle (images, texts). It takes pointer
// hits when it is a raycast target. The presenter draws it with GetDrawColor().
class Graphic : public Component {
public:
    const Color& GetColor() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }
    // A multiplier set by a button's transition (white when none).
    const Color& GetTint() const { return tint_; }
    void SetTint(const Color& c) { tint_ = c; }
    // Colour times tint, with the canvas groups' alpha.
    Color GetDrawColor() const;

    bool raycastTarget = true;

    RectTransform* GetRectTransform();
    // The nearest canvas at or above the object, or null.
    Canvas* GetCanvas() const;

protected:
    void OnCreate() override;

private:
    Color color_ = Color::White();
    Color tint_ = Color::White();
};

}  // namespace Engine
