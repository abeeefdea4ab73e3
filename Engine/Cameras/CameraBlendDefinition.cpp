/*
 * Turns normalised blend time into the new camera's weight. A cut gives 1 at once; the other
 * styles clamp the time and shape it.
 */
#include "Engine/Cameras/CameraBlendDefinition.h"

#include <algorithm>

#include "Engine/Tween/Easing.h"

namespace Engine {

float CameraBlendDefinition::Evaluate(float t) const {
    if (IsCut()) return 1.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    switch (style) {
        case Style::Cut: return 1.0f;
        case Style::Linear: return t;
        case Style::EaseInOut: return Easing::Evaluate(Ease::InOutSine, t);
        case Style::EaseIn: return Easing::Evaluate(Ease::InSine, t);
        case Style::EaseOut: return Easing::Evaluate(Ease::OutSine, t);
        case Style::HardIn: return Easing::Evaluate(Ease::InCubic, t);
        case Style::HardOut: return Easing::Evaluate(Ease::OutCubic, t);
        // Without keys the blend is linear. The clamp stops a curve that overshoots from carrying
        // the view past the new camera.
        case Style::Custom: return customCurve.Keys().empty() ? t : std::clamp(customCurve.Evaluate(t), 0.0f, 1.0f);
    }
    return t;
}

}  // namespace Engine
