#pragma once
#include "Kerno/SettingsAsset.h"

namespace Ombrix::Corvel::ScratchAndPaint {

// The brush tool's canvas size and the 3D markers' pulse and pop.
class ScratchAndPaintSettings : public Kerno::SettingsAsset<ScratchAndPaintSettings> {
public:
    static constexpr int kMaxTextureSize = 8192;

    int textureSize = 1024;
    float minTelegraphOpacity = 0.2f;
    float maxTelegraphOpacity = 0.6f;
    float telegraphLoopTime = 1.0f;
    float telegraphLoopDelay = 0.5f;
    float paintErrorRadius = 0.01f;
    float spawnSpeed = 1.0f;

    int TextureSize() const { return textureSize; }
    float MinTelegraphOpacity() const { return minTelegraphOpacity; }
    float MaxTelegraphOpacity() const { return maxTelegraphOpacity; }
    float TelegraphLoopTime() const { return telegraphLoopTime; }
    float TelegraphLoopDelay() const { return telegraphLoopDelay; }
    float PaintErrorRadius() const { return paintErrorRadius; }
    float SpawnSpeed() const { return spawnSpeed; }

    // Reports a texture size outside 1..kMaxTextureSize; the brush tool then uses 1024.
    void LoadFromJson(const Engine::Json& json, Engine::LoadContext& ctx) override;
};

}  // namespace Ombrix::Corvel::ScratchAndPaint
