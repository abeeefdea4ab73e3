#pragma once
#include "Engine/Math/Rect.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Sprite.h"

namespace Engine {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// A sprite (or a plain colour without one) in the element's rectangle. A sliced image keeps the
// sprite's border at its pixel size (shrunk evenly when the rectangle is smaller) and stretches
// the middle; without a border it draws as a simple one. A filled image shows the
// part given by the fill amount: from the fill origin (for Horizontal 0 left, 1 right; for
// Vertical 0 bottom, 1 top; for the radial methods the corner or edge the sweep starts at),
// clockwise or not for the radial methods.
class Image : public Graphic {
public:
    Sprite sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    float GetFillAmount() const { return fillAmount_; }
    // Clamped to 0-1.
    void SetFillAmount(float amount);

    // Where the sprite is drawn in local space: the rectangle, or with preserveAspect the
    // largest box of the sprite's aspect inside it, placed by the pivot.
    Rect GetDrawRect();

private:
    float fillAmount_ = 1.0f;
};

}  // namespace Engine
