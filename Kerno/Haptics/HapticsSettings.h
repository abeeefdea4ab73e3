/*
 * Holds the haptics options that the manager reads afresh for each tap, so a changed value takes
 * effect at the next one.
 */
#pragma once
#include "Kerno/Haptics/HapticPattern.h"
#include "Kerno/SettingsAsset.h"

namespace Ombrix::Kerno::Haptics {

class HapticsSettings : public SettingsAsset<HapticsSettings> {
public:
    // Shared by the field's initial value and the manager's fallback when no asset is found, which
    // keeps the two alike.
    static constexpr HapticPattern kDefaultContinuousHapticType = HapticPattern::LightImpact;
    static constexpr bool kDefaultDefaultToRegularVibrate = false;

    HapticPattern continuousHapticType = kDefaultContinuousHapticType;  // every continuous tap
    bool defaultToRegularVibrate = kDefaultDefaultToRegularVibrate;      // one-shot taps only

    HapticPattern ContinuousHapticType() const { return continuousHapticType; }
    bool DefaultToRegularVibrate() const { return defaultToRegularVibrate; }
};

}  // namespace Ombrix::Kerno::Haptics
