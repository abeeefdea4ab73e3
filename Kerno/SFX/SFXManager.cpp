/*
 * Creates the sound effect manager at startup, registers it as a gameplay setting and runs its
 * pool of channels. OnCreate seeds the random generator and builds the pool. PlaySFX checks the
 * setting, picks a source and sets it up before starting it. Stop and IsPlaying find a sound by
 * the audio clip its channel holds, so they rely on what PlaySFX put there.
 */
#include "Kerno/SFX/SFXManager.h"

#include <string>

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Kerno/GameplaySettings/GameplaySettingsManager.h"
#include "Kerno/GameplaySettings/GameplaySettingsProviderExtensions.h"
#include "Kerno/SFX/SFXSettings.h"

namespace Ombrix::Kerno::SFX {
namespace {

using GameplaySettings::GameplaySettingsManager;

// Static initialisation only registers the hook; the manager itself is made when the runtime runs
// it.
[[maybe_unused]] const bool kSFXManagerStartup = [] {
    Engine::Runtime::RegisterStartupHook("SFXManager", [] {
        SFXManager* manager = SFXManager::CreateIfDoesntExist(true);
        GameplaySettings::GameplaySettingsProviderExtensions::RegisterToSettingsProvider(*manager);
    });
    return true;
}();

}  // namespace

void SFXManager::OnCreate() {
    SingletonBehaviour::OnCreate();
    // A duplicate stops here, so it gets neither a seed nor channels of its own.
    if (IsDuplicate()) return;
    // The seed comes from the runtime options, so runs with the same seed and the same sounds draw
    // the same variations.
    random_.seed(static_cast<std::uint32_t>(Engine::Runtime::Current().GetOptions().seed));
    soundChannels.clear();
    if (SFXSettings::GlobalInstance() == nullptr) Engine::Log::Warning("SFXSettings asset not found; using the defaults", this);
    for (int i = 1;; ++i) {
        // The settings are read again on every pass.
        const SFXSettings* settings = SFXSettings::GlobalInstance();
        const int count = settings ? settings->SoundChannelCount() : SFXSettings::kDefaultSoundChannelCount;
        // Channels count from 1: a count of 2 makes channels 1 and 2 and ends at i = 3, and a
        // count of 0 makes none.
        if (i > count) break;
        Engine::SceneObject* channel = Engine::SceneObject::Create("Sound Channel " + std::to_string(i), GetSceneObject());
        auto* source = channel->AddComponent<Engine::AudioSource>();
        source->SetPlayOnCreate(false);
        soundChannels.emplace_back(source);
    }
}

float SFXManager::RandomRange(float min, float max) {
    // An integer draw over 2^24 + 1 steps reaches both ends exactly.
    constexpr std::uint32_t kSteps = 1u << 24;
    const std::uint32_t k = std::uniform_int_distribution<std::uint32_t>(0, kSteps)(random_);
    // Every k up to 2^24 is exact as a float. For -0.1 to 0.1, k = 0 gives -0.1, k = 2^23 gives 0
    // and k = 2^24 gives 0.1.
    return min + (max - min) * (static_cast<float>(k) / static_cast<float>(kSteps));
}

void SFXManager::PlaySFX(const SFXClip* sfx, Engine::AudioSource* audioSource) {
    // A name the settings manager has not loaded yet counts as off.
    GameplaySettingsManager* settingsManager = GameplaySettingsManager::Instance();
    if (settingsName_.empty()) settingsName_ = GameplaySettingsManager::GetSettingsName(*this);
    // The setting is asked on each call, so switching it back on needs no work in SetEnabled.
    if (settingsManager == nullptr || !settingsManager->IsEnabled(settingsName_)) return;
    // A volume of exactly 0 is silent whatever its variation, and takes up no channel.
    if (sfx == nullptr || !sfx->Clip || sfx->Volume == 0.0f) return;

    Engine::AudioSource* source = audioSource;
    if (source == nullptr) {
        for (const auto& channel : soundChannels) {
            if (channel && !channel->IsPlaying()) {
                source = channel.Get();
                break;
            }
        }
    }
    if (source == nullptr) {
        Engine::Log::Error("All audio channels playing. Skiping playing sound", this);
        return;
    }
    // A pooled channel was picked for being idle, so this only turns away a caller's source that
    // is busy.
    if (source->IsPlaying()) return;

    const SFXSettings* settings = SFXSettings::GlobalInstance();
    const float masterVolume = settings ? settings->MasterVolume() : SFXSettings::kDefaultMasterVolume;
    source->SetClip(sfx->Clip);
    const float volumeOffset = RandomRange(-sfx->VolumeVariation, sfx->VolumeVariation);
    // The offset is added before scaling: volume 0.8 with variation 0.1 and master volume 0.5 ends
    // between 0.35 and 0.45.
    source->SetVolume((sfx->Volume + volumeOffset) * masterVolume);
    // Volume is drawn before pitch, even when a variation is 0; changing the order changes what a
    // seeded run sounds like.
    const float pitchOffset = RandomRange(-sfx->PitchVariation, sfx->PitchVariation);
    source->SetPitch(sfx->Pitch + pitchOffset);
    source->SetLoop(sfx->Loop);
    source->Play();
}

void SFXManager::Stop(const Engine::AudioClip* clip) {
    for (const auto& channel : soundChannels) {
        // Clips match by identity, so two effects sharing one audio clip cannot be told apart
        // here.
        if (channel && channel->IsPlaying() && channel->GetClip().get() == clip) {
            channel->Stop();
            return;
        }
    }
}

void SFXManager::Stop(const SFXClip* sfx) {
    if (sfx != nullptr) Stop(sfx->Clip.get());
}

bool SFXManager::IsPlaying(const Engine::AudioClip* clip) const {
    for (const auto& channel : soundChannels) {
        if (channel && channel->IsPlaying() && channel->GetClip().get() == clip) return true;
    }
    return false;
}

bool SFXManager::IsPlaying(const SFXClip* sfx) const { return sfx != nullptr && IsPlaying(sfx->Clip.get()); }

void SFXManager::SetEnabled(bool enabled) {
    if (enabled) return;
    // Only the pool is stopped; a sound on a caller's own source plays on.
    for (const auto& channel : soundChannels) {
        if (channel) channel->Stop();
    }
}

}  // namespace Ombrix::Kerno::SFX

ENGINE_CONTENT_TYPE(Ombrix::Kerno::SFX::SFXManager) {
    type.Base<Ombrix::Kerno::SingletonBehaviour<Ombrix::Kerno::SFX::SFXManager>>();
}
