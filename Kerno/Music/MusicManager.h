#pragma once
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Ref.h"
#include "Kerno/GameplaySettings/IGameplaySettings.h"
#include "Kerno/SingletonBehaviour.h"

namespace Ombrix::Kerno::Music {

// The one looping music track, on the audio source of the manager's own object (creating the
// manager creates the source). A gameplay setting: on plays, off pauses. Music starts only
// through SetEnabled, which the gameplay settings manager calls in the first frame.
class MusicManager : public SingletonBehaviour<MusicManager>, public GameplaySettings::IGameplaySettings {
public:
    void SetEnabled(bool enabled) override;

    Engine::AudioSource* GetAudioSource() const { return audioSource.Get(); }

protected:
    void OnCreate() override;

private:
    Engine::Ref<Engine::AudioSource> audioSource;
};

}  // namespace Ombrix::Kerno::Music
