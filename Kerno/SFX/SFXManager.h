#pragma once
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Ref.h"
#include "Kerno/GameplaySettings/IGameplaySettings.h"
#include "Kerno/SFX/SFXClip.h"
#include "Kerno/SingletonBehaviour.h"

namespace Ombrix::Kerno::SFX {

// Plays sound effects on a fixed pool of channels made once at creation ("Sound Channel 1" ...
// under the manager), each effect on the first idle channel with its random volume and pitch
// variation and the master volume applied. A gameplay setting: switched off, it plays nothing and
// stops its channels. Created before the first scene as a persistent singleton.
class SFXManager : public SingletonBehaviour<SFXManager>, public GameplaySettings::IGameplaySettings {
public:
    // The channel pool in creation order, which decides the idle channel taken.
    std::vector<Engine::Ref<Engine::AudioSource>> soundChannels;

    // Plays `sfx` on `audioSource`, or on the first idle channel when none is given. A caller's
    // source that is still playing is left alone.
    void PlaySFX(const SFXClip* sfx, Engine::AudioSource* audioSource);
    // Stops the first channel playing the clip; caller-owned sources are not searched.
    void Stop(const Engine::AudioClip* clip);
    void Stop(const SFXClip* sfx);
    bool IsPlaying(const Engine::AudioClip* clip) const;
    bool IsPlaying(const SFXClip* sfx) const;
    // Off stops every channel; on lets the next PlaySFX be heard.
    void SetEnabled(bool enabled) override;

    // Seeds the volume and pitch variation, for runs that must repeat exactly.
    void SetRandomSeed(std::uint32_t seed) { random_.seed(seed); }

protected:
    void OnCreate() override;

private:
    // This service's name in the gameplay settings, found once: sounds play often.
    std::string settingsName_;
    // Uniform in [min, max], both ends included.
    float RandomRange(float min, float max);

    std::mt19937 random_;
};

}  // namespace Ombrix::Kerno::SFX
