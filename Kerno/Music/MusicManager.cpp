/*
 * Creates the music manager at startup, registers it with the gameplay settings and prepares its
 * audio source from the music settings. OnCreate configures the source without starting it, and
 * SetEnabled then plays or pauses it. OnCreate stores the source reference only when the instance
 * is no duplicate; while that reference is empty, SetEnabled does nothing.
 */
#include "Kerno/Music/MusicManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Kerno/GameplaySettings/GameplaySettingsProviderExtensions.h"
#include "Kerno/Music/MusicSettings.h"

namespace Ombrix::Kerno::Music {
namespace {

[[maybe_unused]] const bool kMusicManagerStartup = [] {
    Engine::Runtime::RegisterStartupHook("MusicManager", [] {
        MusicManager* manager = MusicManager::CreateIfDoesntExist(true);
        GameplaySettings::GameplaySettingsProviderExtensions::RegisterToSettingsProvider(*manager);
    });
    return true;
}();

// Equal within float rounding: a relative tolerance, and a tiny absolute one near zero.
bool Approximately(float a, float b) {
    // The absolute term keeps the right side above zero, so 0 equals 0 despite the strict
    // comparison. Against 0 only minute values match: 0.001 is compared with 1e-9 and counts as
    // different.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::denorm_min() * 8);
}

}  // namespace

void MusicManager::OnCreate() {
    // The manager needs its source, so it brings one.
    if (GetComponent<Engine::AudioSource>() == nullptr) GetSceneObject()->AddComponent<Engine::AudioSource>();
    SingletonBehaviour::OnCreate();
    // A duplicate leaves before touching the clip or volume, and its source reference stays empty.
    if (IsDuplicate()) return;

    audioSource = GetComponent<Engine::AudioSource>();
    const MusicSettings* settings = MusicSettings::GlobalInstance();
    std::shared_ptr<Engine::AudioClip> clip = settings ? settings->AudioClip() : nullptr;
    // Without a settings asset the volume is full but there is no clip, so only the clip warning
    // is logged.
    const float volume = settings ? settings->MasterVolume() : 1.0f;
    if (!clip) Engine::Log::Warning("MusicSettings::AudioClip is null. Set it if you want to hear some music", this);
    if (Approximately(volume, 0.0f)) {
        Engine::Log::Warning("MusicSettings::MasterVolume is 0. If you are not hearing any music, this is why!", this);
    }
    audioSource->SetClip(std::move(clip));
    audioSource->SetVolume(volume);
    audioSource->SetLoop(true);
    // Keeps the source silent until SetEnabled(true), so a player who turned music off hears none
    // at startup.
    audioSource->SetPlayOnCreate(false);
}

void MusicManager::SetEnabled(bool enabled) {
    Engine::AudioSource* source = audioSource.Get();
    if (source == nullptr) return;
    if (enabled) {
        source->Play();  // resumes a paused track
    } else {
        source->Pause();
    }
}

}  // namespace Ombrix::Kerno::Music

ENGINE_CONTENT_TYPE(Ombrix::Kerno::Music::MusicManager) {
    type.Base<Ombrix::Kerno::SingletonBehaviour<Ombrix::Kerno::Music::MusicManager>>();
}
