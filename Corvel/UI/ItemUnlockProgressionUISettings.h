#pragma once
#include "Kerno/Haptics/Haptic.h"
#include "Kerno/SFX/SFXPlay.h"
#include "Kerno/SettingsAsset.h"

namespace Ombrix::Corvel::UI {

// The feel of the bar towards the next level reward: the icon's shake and the sounds and buzz of
// an animated fill.
class ItemUnlockProgressionUISettings : public Kerno::SettingsAsset<ItemUnlockProgressionUISettings> {
public:
    float itemUnlockedWobbleDuration = 0.5f;
    Kerno::Haptics::Haptic progressEndHaptic;
    Kerno::SFX::SFXPlay progressEndSound;
    Kerno::SFX::SFXPlay progressFillSound;

    float ItemUnlockedWobbleDuration() const { return itemUnlockedWobbleDuration; }
    const Kerno::Haptics::Haptic& ProgressEndHaptic() const { return progressEndHaptic; }
    const Kerno::SFX::SFXPlay& ProgressEndSound() const { return progressEndSound; }
    const Kerno::SFX::SFXPlay& ProgressFillSound() const { return progressFillSound; }
};

}  // namespace Ombrix::Corvel::UI
