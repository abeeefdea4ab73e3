#pragma once
#include "Engine/Math/Curve.h"

namespace Engine {

// How the view moves from one virtual camera to the next: a style and a duration in game
// seconds. A cut (or a duration of 0 or less) jumps at once.
struct CameraBlendDefinition {
    enum class Style { Cut, EaseInOut, EaseIn, EaseOut, HardIn, HardOut, Linear, Custom };

    Style style = Style::EaseInOut;
    float time = 2.0f;
    Curve customCurve;  // used by Custom: 0..1 over normalised time 0..1

    bool IsCut() const { return style == Style::Cut || !(time > 0.0f); }
    // The blend's weight of the new camera at normalised time t (clamped to 0..1).
    float Evaluate(float t) const;
};

}  // namespace Engine
