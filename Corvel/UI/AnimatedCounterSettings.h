/*
 * Holds the duration and easing that AnimatedCounter::Count() uses when its caller passes neither,
 * with half-unit linear defaults.
 */
#pragma once
#include "Engine/Tween/Easing.h"
#include "Kerno/SettingsAsset.h"

namespace Ombrix::Corvel::UI {

class AnimatedCounterSettings : public Kerno::SettingsAsset<AnimatedCounterSettings> {
public:
    float duration = 0.5f;
    Engine::Ease ease = Engine::Ease::Linear;

    float Duration() const { return duration; }
    Engine::Ease Ease() const { return ease; }
};

}  // namespace Ombrix::Corvel::UI
