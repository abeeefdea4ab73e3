#pragma once
#include <memory>

#include "Engine/Content/Template.h"
#include "Kerno/Haptics/Haptic.h"
#include "Kerno/SettingsAsset.h"

// What placing or erasing a decoration feels like: the burst where it lands and the tick.
class DecorationsSettings : public Ombrix::Kerno::SettingsAsset<DecorationsSettings> {
public:
    std::shared_ptr<Engine::Template> decorationPlacementParticles;
    Ombrix::Kerno::Haptics::Haptic addOrRemoveDecorationHaptic;

    const Engine::Template* DecorationPlacementParticles() const { return decorationPlacementParticles.get(); }
    const Ombrix::Kerno::Haptics::Haptic& AddOrRemoveDecorationHaptic() const { return addOrRemoveDecorationHaptic; }
};
