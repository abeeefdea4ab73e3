#pragma once
#include <memory>

#include "Engine/Content/Template.h"
#include "Kerno/Haptics/Haptic.h"
#include "Kerno/SettingsAsset.h"

// How tiles are laid: the tool's texture size, the cell size in floor texture units, the share
// of cells that offers confirming, the effects, the outline breathing and the pulse per tile.
class TileLayingSettings : public Ombrix::Kerno::SettingsAsset<TileLayingSettings> {
public:
    static constexpr int kMaxTextureSize = 4096;

    int textureSize = 0;
    float tileRadius = 0.0f;
    float completionPercentage = 0.0f;
    std::shared_ptr<Engine::Template> tilePlacementParticles;
    std::shared_ptr<Engine::Template> wallPaintingParticles;
    float tileOutlineOpacityMin = 0.0f;
    float tileOutlineOpacityMax = 0.0f;
    float tileOutlineBreathingEffectDuration = 0.0f;
    Ombrix::Kerno::Haptics::Haptic tilePlacementHaptic;

    int TextureSize() const { return textureSize; }
    float Radius() const { return tileRadius; }
    float CompletionPercentage() const { return completionPercentage; }
    const Engine::Template* TilePlacementParticles() const { return tilePlacementParticles.get(); }
    const Engine::Template* WallPaintingParticles() const { return wallPaintingParticles.get(); }
    float TileOutLineOpacityMin() const { return tileOutlineOpacityMin; }
    float TileOutlineOpacityMax() const { return tileOutlineOpacityMax; }
    float TileOutlineBreathingEffectDuration() const { return tileOutlineBreathingEffectDuration; }
    const Ombrix::Kerno::Haptics::Haptic& TilePlacementHaptic() const { return tilePlacementHaptic; }

    static bool IsUsableRadius(float radius);
    static bool IsUsableTextureSize(int size) { return size >= 8 && size <= kMaxTextureSize; }

    // Reports values tile laying cannot work with, by field.
    void LoadFromJson(const Engine::Json& json, Engine::LoadContext& ctx) override;
};
