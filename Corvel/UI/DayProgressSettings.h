#pragma once
#include "Kerno/Haptics/Haptic.h"
#include "Kerno/SFX/SFXPlay.h"
#include "Kerno/SettingsAsset.h"

namespace Ombrix::Corvel::UI {

// The sound and tap of a day display advancing.
class DayProgressSettings : public Kerno::SettingsAsset<DayProgressSettings> {
public:
    Kerno::SFX::SFXPlay levelCompleteSFX;
    Kerno::Haptics::Haptic levelCompleteHaptic;

    const Kerno::SFX::SFXPlay& LevelCompleteSFX() const { return levelCompleteSFX; }
    const Kerno::Haptics::Haptic& LevelCompleteHaptic() const { return levelCompleteHaptic; }
};

}  // namespace Ombrix::Corvel::UI
