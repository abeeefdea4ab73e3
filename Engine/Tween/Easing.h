#pragma once
#include <string_view>

namespace Engine {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
    Flash, InFlash, OutFlash, InOutFlash,
};

// The standard easing functions over normalised time t in 0..1 (0 -> 0, 1 -> 1).
//
// Parameters (a NaN takes the ease's own default):
// - Back: `overshoot` (default 1.70158).
// - Elastic: `overshoot` is the amplitude (at least 1, default 1) and `period` the oscillation
//   period in normalised time (default 0.3, 0.45 for InOutElastic).
// - Flash: `overshoot` is the number of trips between start and end (rounded to the nearest odd
//   count so the value ends at the end, default 3). Each trip runs linearly (Flash), easing in
//   (InFlash), easing out (OutFlash) or both (InOutFlash), quadratically.
class Easing {
public:
    static constexpr float kDefaultBackOvershoot = 1.70158f;
    static constexpr float kDefaultFlashCount = 3.0f;

    static float Evaluate(Ease ease, float t, float overshoot = kUnset, float period = kUnset);

    static const char* ToString(Ease ease);
    // Names as in the enum ("OutQuad"); false on anything else.
    static bool Parse(std::string_view name, Ease& out);

    static constexpr float kUnset = __builtin_nanf("");
};

}  // namespace Engine
