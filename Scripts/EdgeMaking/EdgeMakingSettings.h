#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "Engine/Tween/Sequence.h"
#include "Kerno/SettingsAsset.h"
#include "Scripts/EdgeMaking/EdgeMakingLayingTweenData.h"

namespace Engine {
class Transform;
}

// How the edge stones are laid: the pause between waves, the start pose of every tile, the
// neighbour distance of wave generation and the steps of each tile's laying sequence.
class EdgeMakingSettings : public Ombrix::Kerno::SettingsAsset<EdgeMakingSettings> {
public:
    float delayBetweenLayingTiles = 0.1f;
    glm::vec3 layingStartOffset{0.0f, 1.0f, 0.0f};
    float layingStartScaleMod = 1.0f;
    glm::vec3 layingStartEulerRotation{0.0f};
    float neighbourTileDistance = 1.0f;
    std::vector<EdgeMakingLayingTweenData> layingTweenData;

    float GetDelayBetweenLayingTiles() const { return delayBetweenLayingTiles; }
    const glm::vec3& GetLayingStartOffset() const { return layingStartOffset; }
    float GetLayingStartScaleMod() const { return layingStartScaleMod; }
    const glm::vec3& GetLayingStartEulerRotation() const { return layingStartEulerRotation; }
    float GetNeighbourTileDistance() const { return neighbourTileDistance; }

    // The tile's laying steps in order, unplayed.
    Engine::Sequence GetTileLayingSequence(Engine::Transform& tile) const;

    // Reports values the laying cannot work with, by field.
    void LoadFromJson(const Engine::Json& json, Engine::LoadContext& ctx) override;
};
