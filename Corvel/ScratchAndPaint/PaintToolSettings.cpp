/*
 * Registers the paint settings with the content system, tying each content name to the member it
 * fills.
 */
#include "Corvel/ScratchAndPaint/PaintToolSettings.h"

#include "Engine/Content/TypeBuilder.h"

ENGINE_CONTENT_TYPE(Ombrix::Corvel::ScratchAndPaint::PaintToolSettings) {
    using S = Ombrix::Corvel::ScratchAndPaint::PaintToolSettings;
    // The quoted names stand apart from the C++ names, so renaming a member leaves its registered
    // name as it was.
    type.Base<Engine::Asset>()
        .Field("PaintBrush", &S::PaintBrush)
        .Field("PaintRadius", &S::PaintRadius)
        .Field("PaintStepOpacity", &S::PaintStepOpacity)
        .Field("PaintMaxOpacity", &S::PaintMaxOpacity)
        .Field("PaintDistance", &S::PaintDistance)
        .Field("PaintInterval", &S::PaintInterval)
        .Field("PaintTelegraph", &S::PaintTelegraph)
        .Field("PaintingRequiresStencil", &S::PaintingRequiresStencil)
        .Field("PaintingClean", &S::PaintingClean)
        .Field("Painting3D", &S::Painting3D);
}
