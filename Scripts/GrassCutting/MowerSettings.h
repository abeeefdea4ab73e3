#pragma once
#include "Kerno/Haptics/Haptic.h"
#include "Kerno/SFX/SFXPlay.h"
#include "Kerno/SettingsAsset.h"

// The mower's feedback: hum and buzz while driven, cutting sound and buzz over uncut grass, and
// how long the clippings keep flying after cutting stops. All values are content.
class MowerSettings : public Ombrix::Kerno::SettingsAsset<MowerSettings> {
public:
    float grassParticlesDuration = 0.0f;
    Ombrix::Kerno::Haptics::Haptic movingHaptic;
    Ombrix::Kerno::Haptics::Haptic cuttingGrassHaptic;
    Ombrix::Kerno::SFX::SFXPlay movingSFX;
    Ombrix::Kerno::SFX::SFXPlay cuttingGrassSFX;
};
