/*
 * Registers the clippings' duration and the haptics and sounds for driving and cutting as content
 * fields, which Mower plays and stops.
 */
#include "Scripts/GrassCutting/MowerSettings.h"

#include "Engine/Content/TypeBuilder.h"

ENGINE_CONTENT_TYPE(MowerSettings) {
    type.Base<Ombrix::Kerno::SettingsAsset<MowerSettings>>()
        .Field("grassParticlesDuration", &MowerSettings::grassParticlesDuration)
        .Field("movingHaptic", &MowerSettings::movingHaptic)
        .Field("cuttingGrassHaptic", &MowerSettings::cuttingGrassHaptic)
        .Field("movingSFX", &MowerSettings::movingSFX)
        .Field("cuttingGrassSFX", &MowerSettings::cuttingGrassSFX);
}
