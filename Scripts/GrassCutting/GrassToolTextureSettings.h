#pragma once
#include <memory>

#include "Engine/Render/Texture2D.h"
#include "Kerno/SettingsAsset.h"

// The cut mask: its size in texels, the brush radius in mask coordinates (which also fixes the
// completion grid at ceil(1 / radius) cells a side) and the brush's shape.
class GrassToolTextureSettings : public Ombrix::Kerno::SettingsAsset<GrassToolTextureSettings> {
public:
    static constexpr int kMinTextureSize = 16;
    static constexpr int kMaxTextureSize = 4096;
    // Stand-ins for values outside their range.
    static constexpr int kFallbackTextureSize = 256;
    // Below this the grid (ceil(1 / radius) a side) would outgrow any mask worth painting.
    static constexpr float kMinBrushRadius = 0.01f;
    static constexpr float kFallbackBrushRadius = 0.1f;

    int textureSize = 0;
    float brushRadius = 0.0f;
    std::shared_ptr<Engine::Texture2D> brushTexture;

    // A radius outside 0.01..1 would make the grid huge (or endless) and a size outside 16..4096
    // a useless or enormous mask: both are reported by field and replaced by the stand-ins.
    void LoadFromJson(const Engine::Json& json, Engine::LoadContext& ctx) override;
    static bool IsUsableRadius(float radius);
    static bool IsUsableSize(int size);
};
