/*
 * Binds the position settings to their content keys and rejects a scale of zero at load time.
 */
#include "Corvel/InteractionTool/InteractionToolPositionSettings.h"

#include "Engine/Content/LoadContext.h"
#include "Engine/Content/TypeBuilder.h"

ENGINE_CONTENT_TYPE(Ombrix::Corvel::InteractionTool::InteractionToolPositionSettings) {
    using S = Ombrix::Corvel::InteractionTool::InteractionToolPositionSettings;
    type.Base<Ombrix::Kerno::SettingsAsset<S>>()
        .Field("idlePosition", &S::idlePosition)
        .Field("fingerOffset", &S::fingerOffset)
        .Field("scale", &S::scale)
        .Field("idleRotation", &S::idleRotation)
        .Field("interactionRotation", &S::interactionRotation)
        .Field("faceInteractionObject", &S::faceInteractionObject)
        .Field("hintUpVector", &S::hintUpVector)
        .Field("trackAxes", &S::trackAxes);
}

namespace Ombrix::Corvel::InteractionTool {

// The base call must come first, since it fills in the fields the check reads. Because the default
// is 0, a missing key and an explicit 0 are reported alike; other values, negative ones included,
// pass.
void InteractionToolPositionSettings::LoadFromJson(const Engine::Json& json, Engine::LoadContext& ctx) {
    SettingsAsset::LoadFromJson(json, ctx);
    if (scale == 0.0f) ctx.Error("scale", "must be set (0 hides the visible tool)");
}

}  // namespace Ombrix::Corvel::InteractionTool
