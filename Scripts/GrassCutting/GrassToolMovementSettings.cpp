/*
 * Registers the movement values as content fields, from which GrassToolMovement takes its probe
 * layers, start position, tool offset, plane height and damping.
 */
#include "Scripts/GrassCutting/GrassToolMovementSettings.h"

#include "Engine/Content/TypeBuilder.h"

// The strings are the names content uses for the fields, so renaming one means changing the
// content as well.
ENGINE_CONTENT_TYPE(GrassToolMovementSettings) {
    type.Base<Ombrix::Kerno::SettingsAsset<GrassToolMovementSettings>>()
        .Field("movementLayerMask", &GrassToolMovementSettings::movementLayerMask)
        .Field("startPosition", &GrassToolMovementSettings::startPosition)
        .Field("toolOffset", &GrassToolMovementSettings::toolOffset)
        .Field("height", &GrassToolMovementSettings::height)
        .Field("moveSpeed", &GrassToolMovementSettings::moveSpeed)
        .Field("moveSmoothTime", &GrassToolMovementSettings::moveSmoothTime)
        .Field("rotationSpeed", &GrassToolMovementSettings::rotationSpeed)
        .Field("rotationSmoothTime", &GrassToolMovementSettings::rotationSmoothTime);
}
