/*
 * Binds the four skip flags to content fields of the same names, so that content can set them.
 */
#include "Scripts/LidoroSkippablePhases.h"

#include "Engine/Content/TypeBuilder.h"

ENGINE_CONTENT_TYPE(LidoroSkippablePhases) {
    type.Field("GrassCutting", &LidoroSkippablePhases::GrassCutting)
        .Field("Digging", &LidoroSkippablePhases::Digging)
        .Field("Concrete", &LidoroSkippablePhases::Concrete)
        .Field("Decorations", &LidoroSkippablePhases::Decorations);
}
