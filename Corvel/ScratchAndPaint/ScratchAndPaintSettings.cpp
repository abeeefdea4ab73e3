#include "Corvel/ScratchAndPaint/ScratchAndPaintSettings.h"

#include "Engine/Content/TypeBuilder.h"

ENGINE_CONTENT_TYPE(Ombrix::Corvel::ScratchAndPaint::ScratchAndPaintSettings) {
    using S = Ombrix::Corvel::ScratchAndPaint::ScratchAndPaintSettings;
    type.Base<Ombrix::Kerno::SettingsAsset<S>>()
        .Field("textureSize", &S::textureSize)
        .Field("minTelegraphOpacity", &S::minTelegraphOpacity)
        .Field("maxTelegraphOpacity", &S::maxTelegraphOpacity)
        .Field("telegraphLoopTime", &S::telegraphLoopTime)
        .Field("telegraphLoopDelay", &S::telegraphLoopDelay)
        .Field("paintErrorRadius", &S::paintErrorRadius)
        .Field("spawnSpeed", &S::spawnSpeed);
}
