#include "Corvel/InteractionTool/InteractionToolPositionSettings.h"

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
