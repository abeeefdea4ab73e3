/*
 * Describes the music settings to the content system, offering clip and volume both as stored
 * fields and as properties read through the getters.
 */
#include "Kerno/Music/MusicSettings.h"

#include "Engine/Content/TypeBuilder.h"

using Ombrix::Kerno::Music::MusicSettings;

ENGINE_CONTENT_TYPE(MusicSettings) {
    type.Base<Ombrix::Kerno::SettingsAsset<MusicSettings>>()
        .Field("audioClip", &MusicSettings::audioClip)
        .Field("masterVolume", &MusicSettings::masterVolume)
        .Property("AudioClip", &MusicSettings::AudioClip)
        .Property("MasterVolume", &MusicSettings::MasterVolume);
}
