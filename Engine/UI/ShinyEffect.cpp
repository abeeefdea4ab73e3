/*
 * Advances a clock by the chosen delta time and turns it into effectFactor, the band's position.
 */
#include "Engine/UI/ShinyEffect.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/Time.h"

namespace Engine {

void ShinyEffect::OnUpdate() {
    if (!play) return;
    playTime_ += timeMode == EffectTimeMode::Scaled ? Time::State().deltaTime : Time::State().unscaledDeltaTime;
    const double d = std::max(1e-4, double(duration));
    double t = playTime_ - initialPlayDelay;
    if (t < 0.0) {
        effectFactor = 0.0f;
        return;
    }
    // With duration 1 and loopDelay 0.5 the period is 1.5: t = 1.7 gives 0.2, while t = 1.2 clamps
    // to 1.
    if (loop) t = std::fmod(t, d + std::max(0.0, double(loopDelay)));
    effectFactor = static_cast<float>(std::clamp(t / d, 0.0, 1.0));
}

}  // namespace Engine
