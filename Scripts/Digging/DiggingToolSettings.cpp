#include "Scripts/Digging/DiggingToolSettings.h"

#include "Engine/Content/TypeBuilder.h"

ENGINE_CONTENT_TYPE(DiggingToolSettings) {
    type.Base<Ombrix::Kerno::SettingsAsset<DiggingToolSettings>>()
        .Field("diggingLayers", &DiggingToolSettings::diggingLayers)
        .Field("strength", &DiggingToolSettings::strength)
        .Field("radius", &DiggingToolSettings::radius)
        .Field("autoCompletePercentage", &DiggingToolSettings::autoCompletePercentage)
        .Field("autoCompleteDuration", &DiggingToolSettings::autoCompleteDuration)
        .Field("dirtParticles", &DiggingToolSettings::dirtParticles)
        .Field("diggingHaptic", &DiggingToolSettings::diggingHaptic)
        .Field("diggingCompletionHaptic", &DiggingToolSettings::diggingCompletionHaptic)
        .Field("diggingSFX", &DiggingToolSettings::diggingSFX);
}
