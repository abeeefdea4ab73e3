#pragma once
#include "Engine/Tween/Easing.h"
#include "Kerno/SettingsAsset.h"

namespace Ombrix::Corvel::UI {

// Slide timing of the selector strips; the slide-out uses the tweens' default easing.
class SelectorSettings : public Kerno::SettingsAsset<SelectorSettings> {
public:
    float appearDuration = 0.25f;
    float disappearDuration = 0.25f;
    Engine::Ease appearEase = Engine::Ease::InQuad;

    float AppearDuration() const { return appearDuration; }
    float DisappearDuration() const { return disappearDuration; }
    Engine::Ease AppearEase() const { return appearEase; }
};

}  // namespace Ombrix::Corvel::UI
