#pragma once
#include <cstdint>
#include <memory>

#include "Engine/Content/Template.h"
#include "Kerno/Haptics/Haptic.h"
#include "Kerno/SFX/SFXPlay.h"
#include "Kerno/SettingsAsset.h"

// How the shovel digs: stroke force and size, when digging completes and how the finishing
// sweep runs, and the feedback of each stroke. All values are content.
class DiggingToolSettings : public Ombrix::Kerno::SettingsAsset<DiggingToolSettings> {
public:
    std::int32_t diggingLayers = 0;
    float strength = 0.0f;
    float radius = 0.0f;
    float autoCompletePercentage = 0.0f;
    float autoCompleteDuration = 0.0f;
    std::shared_ptr<Engine::Template> dirtParticles;
    Ombrix::Kerno::Haptics::Haptic diggingHaptic;
    Ombrix::Kerno::Haptics::Haptic diggingCompletionHaptic;
    Ombrix::Kerno::SFX::SFXPlay diggingSFX;

    std::int32_t DiggingLayers() const { return diggingLayers; }
    float Strength() const { return strength; }
    float Radius() const { return radius; }
    float AutoCompletePercentage() const { return autoCompletePercentage; }
    float AutoCompleteDuration() const { return autoCompleteDuration; }
    const Engine::Template* DirtParticles() const { return dirtParticles.get(); }
    const Ombrix::Kerno::Haptics::Haptic& DiggingHaptic() const { return diggingHaptic; }
    const Ombrix::Kerno::Haptics::Haptic& DiggingCompletionHaptic() const { return diggingCompletionHaptic; }
    const Ombrix::Kerno::SFX::SFXPlay& DiggingSFX() const { return diggingSFX; }

    // Reports values digging cannot work with, by field; the run then uses safe stand-ins.
    void LoadFromJson(const Engine::Json& json, Engine::LoadContext& ctx) override;
};
