/*
 * Tuning values for animated bar fills, kept in a settings asset. The fields are public so that
 * the content registration can bind them, while the const accessors give readers the same values
 * without write access.
 */
#pragma once
#include "Engine/Tween/Easing.h"
#include "Kerno/Haptics/Haptic.h"
#include "Kerno/SettingsAsset.h"

namespace Ombrix::Corvel::UI {

class ProgressBarSettings : public Kerno::SettingsAsset<ProgressBarSettings> {
public:
    float animatedFillDuration = 0.5f;
    Engine::Ease ease = Engine::Ease::Linear;
    Kerno::Haptics::Haptic animationHaptic;  // set to continuous in the asset for a buzz

    float AnimatedFillDuration() const { return animatedFillDuration; }
    Engine::Ease Ease() const { return ease; }
    const Kerno::Haptics::Haptic& AnimationHaptic() const { return animationHaptic; }
};

}  // namespace Ombrix::Corvel::UI
