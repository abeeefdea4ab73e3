/*
 * Stores the music clip and volume that the music manager reads when created. A null clip is
 * allowed and makes the manager log a warning.
 */
#pragma once
#include <memory>

#include "Engine/Audio/AudioClip.h"
#include "Kerno/SettingsAsset.h"

namespace Ombrix::Kerno::Music {

class MusicSettings : public SettingsAsset<MusicSettings> {
public:
    std::shared_ptr<Engine::AudioClip> audioClip;  // the one music track
    float masterVolume = 1.0f;                     // 0-1

    const std::shared_ptr<Engine::AudioClip>& AudioClip() const { return audioClip; }
    float MasterVolume() const { return masterVolume; }
};

}  // namespace Ombrix::Kerno::Music
