/*
 * Loads the digging values and reports those the tool cannot work with. The checks leave the
 * fields as loaded, which is why DiggingTool tests the radius again before it digs.
 */
#include "Scripts/Digging/DiggingToolSettings.h"

#include <cmath>

#include "Engine/Content/LoadContext.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Particles/ParticleSystem.h"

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

void DiggingToolSettings::LoadFromJson(const Engine::Json& json, Engine::LoadContext& ctx) {
    SettingsAsset::LoadFromJson(json, ctx);
    if (!(radius > 0.0f) || !std::isfinite(radius)) ctx.Error("radius", "must be a positive number (the sweep would never end)");
    // A percentage of 0 would be met by a progress of 0, before anything is dug; the negated range
    // also catches NaN.
    if (!(autoCompletePercentage > 0.0f && autoCompletePercentage <= 100.0f)) {
        ctx.Error("autoCompletePercentage", "must be more than 0 and at most 100");
    }
    // No effect at all is accepted, since PlayDirt then returns early; a template that is set must
    // have a particle system on its root or below.
    if (dirtParticles && (dirtParticles->GetRoot() == nullptr ||
                          dirtParticles->GetRoot()->GetComponentInChildren<Engine::ParticleSystem>(true) == nullptr)) {
        ctx.Error("dirtParticles", "the effect template has no ParticleSystem");
    }
}
