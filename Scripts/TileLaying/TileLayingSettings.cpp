/*
 * Registers the tile laying settings' fields with the content system and checks the loaded
 * numbers, reporting each unusable one under its field name.
 */
#include "Scripts/TileLaying/TileLayingSettings.h"

#include <cmath>
#include <string>

#include "Engine/Content/LoadContext.h"
#include "Engine/Content/TypeBuilder.h"

ENGINE_CONTENT_TYPE(TileLayingSettings) {
    using S = TileLayingSettings;
    type.Base<Ombrix::Kerno::SettingsAsset<S>>()
        .Field("textureSize", &S::textureSize)
        .Field("tileRadius", &S::tileRadius)
        .Field("completionPercentage", &S::completionPercentage)
        .Field("tilePlacementParticles", &S::tilePlacementParticles)
        .Field("wallPaintingParticles", &S::wallPaintingParticles)
        .Field("tileOutlineOpacityMin", &S::tileOutlineOpacityMin)
        .Field("tileOutlineOpacityMax", &S::tileOutlineOpacityMax)
        .Field("tileOutlineBreathingEffectDuration", &S::tileOutlineBreathingEffectDuration)
        .Field("tilePlacementHaptic", &S::tilePlacementHaptic);
}

// 0.5 is the limit because a cell is twice the radius wide: 2 * 0.5 = 1, one cell over the whole
// texture.
bool TileLayingSettings::IsUsableRadius(float radius) { return std::isfinite(radius) && radius > 0.0f && radius <= 0.5f; }

void TileLayingSettings::LoadFromJson(const Engine::Json& json, Engine::LoadContext& ctx) {
    // The checks below read the fields this call fills, so it comes first.
    SettingsAsset::LoadFromJson(json, ctx);
    if (!IsUsableRadius(tileRadius)) ctx.Error("tileRadius", "must be more than 0 and at most 0.5 (half a cell, in floor texture units)");
    if (!IsUsableTextureSize(textureSize)) {
        ctx.Error("textureSize", "must be from 8 to " + std::to_string(kMaxTextureSize) + " texels");
    }
    // Written as a negated range so that NaN, which fails both comparisons, is reported too.
    if (!(completionPercentage >= 0.0f && completionPercentage <= 100.0f)) {
        ctx.Error("completionPercentage", "must be from 0 to 100");
    }
}
