/*
 * Registers the two completion percentages as content fields and checks their ranges after
 * loading. A value out of range is reported under its field name but keeps the number it was
 * loaded with.
 */
#include "Scripts/GrassCutting/GrassToolGeneralSettings.h"

#include "Engine/Content/LoadContext.h"
#include "Engine/Content/TypeBuilder.h"

ENGINE_CONTENT_TYPE(GrassToolGeneralSettings) {
    type.Base<Ombrix::Kerno::SettingsAsset<GrassToolGeneralSettings>>()
        .Field("unlockAutoCompletePercentage", &GrassToolGeneralSettings::unlockAutoCompletePercentage)
        .Field("autoCompletePercentage", &GrassToolGeneralSettings::autoCompletePercentage);
}

void GrassToolGeneralSettings::LoadFromJson(const Engine::Json& json, Engine::LoadContext& ctx) {
    SettingsAsset::LoadFromJson(json, ctx);
    // Above 100 the lawn could never be finished.
    if (!(autoCompletePercentage > 0.0f && autoCompletePercentage <= 100.0f)) {
        ctx.Error("autoCompletePercentage", "must be more than 0 and at most 100");
    }
    // Zero is accepted here, unlike above. The negated test also reports NaN, for which each
    // comparison is false.
    if (!(unlockAutoCompletePercentage >= 0.0f && unlockAutoCompletePercentage <= 100.0f)) {
        ctx.Error("unlockAutoCompletePercentage", "must be within 0..100");
    }
}
