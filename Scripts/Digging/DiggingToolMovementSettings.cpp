/*
 * Binds the movement values to their content names, which have to match the asset's keys; no range
 * is checked here.
 */
#include "Scripts/Digging/DiggingToolMovementSettings.h"

#include "Engine/Content/TypeBuilder.h"

ENGINE_CONTENT_TYPE(DiggingToolMovementSettings) {
    type.Base<Ombrix::Kerno::SettingsAsset<DiggingToolMovementSettings>>()
        .Field("startPosition", &DiggingToolMovementSettings::startPosition)
        .Field("toolOffset", &DiggingToolMovementSettings::toolOffset)
        .Field("speed", &DiggingToolMovementSettings::speed)
        .Field("speedSmoothing", &DiggingToolMovementSettings::speedSmoothing);
}
