#pragma once
#include "Engine/Core/Component.h"

namespace Engine {

// Shows the graphics under its object only inside its RectTransform's rectangle, fading them
// out over `fadeWidth` canvas units towards each edge (an alpha ramp, not a hard clip). The
// nearest enabled soft mask above a graphic applies.
class SoftMask : public Component {
public:
    float fadeWidth = 20.0f;
};

}  // namespace Engine
