/*
 * Registers the canvas and marker settings with the content system and checks the canvas size
 * whenever they are loaded from JSON.
 */
#include "Corvel/ScratchAndPaint/ScratchAndPaintSettings.h"

#include "Engine/Content/LoadContext.h"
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

namespace Ombrix::Corvel::ScratchAndPaint {

void ScratchAndPaintSettings::LoadFromJson(const Engine::Json& json, Engine::LoadContext& ctx) {
    // The base load comes first, because the check below reads the textureSize it fills in.
    SettingsAsset::LoadFromJson(json, ctx);
    // 1 and 8192 pass, while 0 and 8193 are reported; the refused value stays in textureSize.
    if (textureSize <= 0 || textureSize > kMaxTextureSize) {
        ctx.Error("textureSize", "must be between 1 and " + std::to_string(kMaxTextureSize));
    }
}

}  // namespace Ombrix::Corvel::ScratchAndPaint
