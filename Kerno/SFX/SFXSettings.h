/*
 * Sound-effect settings reached through the SettingsAsset base as one global instance. A newly
 * built object already holds 10 channels and full volume, so it can stand in where no asset is
 * found.
 */
#pragma once
#include <cstdint>

#include "Kerno/SettingsAsset.h"

namespace Ombrix::Kerno::SFX {

class SFXSettings : public SettingsAsset<SFXSettings> {
public:
    static constexpr std::int32_t kDefaultSoundChannelCount = 10;
    static constexpr float kDefaultMasterVolume = 1.0f;

    std::int32_t soundChannelCount = kDefaultSoundChannelCount;  // channels created at start
    float masterVolume = kDefaultMasterVolume;                   // 0-1, multiplies every effect's volume

    std::int32_t SoundChannelCount() const { return soundChannelCount; }
    float MasterVolume() const { return masterVolume; }
};

}  // namespace Ombrix::Kerno::SFX
