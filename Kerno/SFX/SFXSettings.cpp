/*
 * Exposes the channel count and master volume to content, both as stored fields and, under
 * capitalised names, as properties backed by their getters.
 */
#include "Kerno/SFX/SFXSettings.h"

#include "Engine/Content/TypeBuilder.h"

using Ombrix::Kerno::SFX::SFXSettings;

ENGINE_CONTENT_TYPE(SFXSettings) {
    type.Base<Ombrix::Kerno::SettingsAsset<SFXSettings>>()
        .Field("soundChannelCount", &SFXSettings::soundChannelCount)
        .Field("masterVolume", &SFXSettings::masterVolume)
        .Property("SoundChannelCount", &SFXSettings::SoundChannelCount)
        .Property("MasterVolume", &SFXSettings::MasterVolume);
}
