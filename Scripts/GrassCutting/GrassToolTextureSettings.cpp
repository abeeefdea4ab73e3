/*
 * Registers the mask settings and, after loading, reports an unusable radius or size and puts the
 * fallback in its place. The two range tests are static and shared with GrassToolTexturePainting,
 * so the limits are kept in one place.
 */
#include "Scripts/GrassCutting/GrassToolTextureSettings.h"

#include <cmath>

#include "Engine/Content/LoadContext.h"
#include "Engine/Content/TypeBuilder.h"

ENGINE_CONTENT_TYPE(GrassToolTextureSettings) {
    type.Base<Ombrix::Kerno::SettingsAsset<GrassToolTextureSettings>>()
        .Field("textureSize", &GrassToolTextureSettings::textureSize)
        .Field("brushRadius", &GrassToolTextureSettings::brushRadius)
        .Field("brushTexture", &GrassToolTextureSettings::brushTexture);
}

// Both ends are usable: 0.01 gives a grid of 100 cells a side, 1 a single cell.
bool GrassToolTextureSettings::IsUsableRadius(float radius) { return std::isfinite(radius) && radius >= kMinBrushRadius && radius <= 1.0f; }

bool GrassToolTextureSettings::IsUsableSize(int size) { return size >= kMinTextureSize && size <= kMaxTextureSize; }

void GrassToolTextureSettings::LoadFromJson(const Engine::Json& json, Engine::LoadContext& ctx) {
    // Must come first, as it fills the fields that are tested below.
    SettingsAsset::LoadFromJson(json, ctx);
    if (!IsUsableRadius(brushRadius)) {
        ctx.Error("brushRadius", "must be within 0.01..1; using 0.1");
        brushRadius = kFallbackBrushRadius;
    }
    if (!IsUsableSize(textureSize)) {
        ctx.Error("textureSize", "must be within 16..4096; using 256");
        textureSize = kFallbackTextureSize;
    }
}
