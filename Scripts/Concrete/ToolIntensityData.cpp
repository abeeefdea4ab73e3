/*
 * Registers the four paint and impulse values under their own names, so that content can set them.
 */
#include "Scripts/Concrete/ToolIntensityData.h"

#include "Engine/Content/TypeBuilder.h"

ENGINE_CONTENT_TYPE(ToolIntensityData) {
    type.Field("PaintRadius", &ToolIntensityData::PaintRadius)
        .Field("PaintStrength", &ToolIntensityData::PaintStrength)
        .Field("ImpulseRadius", &ToolIntensityData::ImpulseRadius)
        .Field("ImpulseStrength", &ToolIntensityData::ImpulseStrength);
}
