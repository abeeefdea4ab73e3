/*
 * Registers the paint tool asset and the paint job with the content system, under the names
 * content uses for their fields.
 */
#include "Corvel/ScratchAndPaint/PaintData.h"

#include "Engine/Content/TypeBuilder.h"

// An asset with its own base type; paint jobs hold it through a shared pointer, so several can use
// one tool.
ENGINE_CONTENT_TYPE(Ombrix::Corvel::ScratchAndPaint::ToolData) {
    using T = Ombrix::Corvel::ScratchAndPaint::ToolData;
    type.Base<Engine::Asset>()
        .Field("Icon", &T::Icon)
        .Field("InteractionToolController", &T::InteractionToolController)
        .Field("PaintSettings", &T::PaintSettings);
}

// Has no base type because it is a plain value, which PaintTool embeds as a field.
ENGINE_CONTENT_TYPE(Ombrix::Corvel::ScratchAndPaint::PaintData) {
    using P = Ombrix::Corvel::ScratchAndPaint::PaintData;
    type.Field("ToolData", &P::ToolData)
        .Field("PaintTexture", &P::PaintTexture)
        .Field("StencilTexture", &P::StencilTexture)
        .Field("AverageColor", &P::AverageColor)
        .Field("Prop", &P::Prop)
        .Field("Positions3DTexture", &P::Positions3DTexture)
        .Field("Positions3D", &P::Positions3D)
        .Field("Normals3D", &P::Normals3D)
        .Field("HasCustomZoom", &P::HasCustomZoom);
}
