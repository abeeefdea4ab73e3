/*
 * Registers the model component and its mesh reference so content can set it.
 */
#include "Corvel/ScratchAndPaint/DesignModel.h"

#include "Engine/Content/TypeBuilder.h"

ENGINE_CONTENT_TYPE(Ombrix::Corvel::ScratchAndPaint::DesignModel) {
    type.Base<Engine::Component>().Field("Mesh", &Ombrix::Corvel::ScratchAndPaint::DesignModel::Mesh);
}
