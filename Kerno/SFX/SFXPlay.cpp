/*
 * Passes a component's sound requests to the SFXManager singleton. Without a manager, Play and
 * Stop do nothing and IsPlaying is false.
 */
#include "Kerno/SFX/SFXPlay.h"

#include "Engine/Content/TypeBuilder.h"
#include "Kerno/SFX/SFXManager.h"

namespace Ombrix::Kerno::SFX {

void SFXPlay::Play() const {
    if (!sfxToPlay) return;
    SFXManager* manager = SFXManager::Instance();
    if (manager == nullptr) return;
    // A null source asks the manager for a pooled channel, so an unset audioSource falls back to
    // the pool even when useDefaultAudioSource is false.
    Engine::AudioSource* source = useDefaultAudioSource ? nullptr : audioSource.Get();
    manager->PlaySFX(sfxToPlay.get(), source);
}

void SFXPlay::Stop() const {
    if (SFXManager* manager = SFXManager::Instance()) manager->Stop(sfxToPlay.get());
}

// The manager searches only its pool, so a sound on a caller-owned source reports false.
bool SFXPlay::IsPlaying() const {
    SFXManager* manager = SFXManager::Instance();
    return manager != nullptr && manager->IsPlaying(sfxToPlay.get());
}

}  // namespace Ombrix::Kerno::SFX

using Ombrix::Kerno::SFX::SFXPlay;

ENGINE_CONTENT_TYPE(SFXPlay) {
    type.Field("sfxType", &SFXPlay::sfxType)
        .Field("sfxToPlay", &SFXPlay::sfxToPlay)
        .Field("showSettings", &SFXPlay::showSettings)
        .Field("editSettings", &SFXPlay::editSettings)
        .Field("sfxBase", &SFXPlay::sfxBase)
        .Field("useDefaultAudioSource", &SFXPlay::useDefaultAudioSource)
        .Field("audioSource", &SFXPlay::audioSource);
}
