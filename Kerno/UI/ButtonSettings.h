/*
 * Holds the numbers, haptic pattern and sound that Dugme reads through its settings when a button
 * is pressed or starts to wobble. A running wobble keeps the values it was built with.
 */
#pragma once
#include <glm/vec3.hpp>

#include "Kerno/Haptics/HapticPattern.h"
#include "Kerno/SFX/SFXPlay.h"
#include "Kerno/SettingsAsset.h"

namespace Ombrix::Kerno::UI {

// The look and feel of every button press and wobble.
class ButtonSettings : public SettingsAsset<ButtonSettings> {
public:
    glm::vec3 punchStrength{0.15f, 0.15f, 0.15f};
    float punchDuration = 0.15f;
    int punchVibrato = 1;
    float punchElasticity = 1.0f;
    // Covers one full loop, growing and shrinking back: each half takes 0.5 with this default.
    float wobbleDuration = 1.0f;
    float wobbleScaleUp = 1.08f;
    // Base length from which Dugme derives both legs of the single wobble, so halving it halves
    // each leg.
    float wobbleOnceDuration = 0.5f;
    float wobbleOnceScaleUp = 1.08f;
    // Scale the single wobble jumps to as it starts, before growing to wobbleOnceScaleUp.
    float wobbleOnceScaleDown = 0.8f;
    Haptics::HapticPattern pressHaptic = Haptics::HapticPattern::MediumImpact;
    SFX::SFXPlay pressSFX;

    glm::vec3 PunchStrength() const { return punchStrength; }
    float PunchDuration() const { return punchDuration; }
    int PunchVibrato() const { return punchVibrato; }
    float PunchElasticity() const { return punchElasticity; }
    float WobbleDuration() const { return wobbleDuration; }
    float WobbleScaleUp() const { return wobbleScaleUp; }
    float WobbleOnceDuration() const { return wobbleOnceDuration; }
    float WobbleOnceScaleUp() const { return wobbleOnceScaleUp; }
    float WobbleOnceScaleDown() const { return wobbleOnceScaleDown; }
    Haptics::HapticPattern PressHaptic() const { return pressHaptic; }
    const SFX::SFXPlay& PressSFX() const { return pressSFX; }
};

}  // namespace Ombrix::Kerno::UI
