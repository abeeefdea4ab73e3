#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Routines/Routine.h"
#include "Engine/Routines/RoutineHandle.h"
#include "Engine/Tween/Sequence.h"
#include "Scripts/EdgeMaking/EdgeMakingTile.h"
#include "Scripts/EdgeMaking/EdgeMakingTileWave.h"

class EdgeMakingSettings;
class EdgeMakingTilesProperties;

// The stones round one pool's rim. Hidden from the moment it is enabled until an edge style is
// chosen; then the stones fall into place wave by wave. It listens to the edge making phase only
// through the static events of EdgeMakingController and EdgeMakingPhase.
class EdgeMakingTilesAsset : public Engine::Component {
public:
    static constexpr const char* kMissingTileTransform =
        "EdgeMakingTilesAsset: TileTransform is null at index {0}. Please repopulate the array in edit mode.";

    // Stored with the pool template: the tiles, their waves and shouldOrient. The laying now
    // running and every sequence it started are not.
    std::vector<EdgeMakingTile> edgeMakingTiles;
    Engine::RoutineHandle animateTilesCoroutine;
    std::vector<Engine::Sequence> tileLayingSequences;
    std::vector<EdgeMakingTileWave> tileWaves;
    bool shouldOrient = false;

    void SetEdgeTiles(const EdgeMakingTilesProperties* tileProperties);
    void HideTiles();
    void SetTilesLook(const EdgeMakingTilesProperties* tileProperties);
    Engine::Routine AnimateTiles();
    void AnimateTileWithSequence(EdgeMakingTile& tile);
    void OrientTiles();
    void SetBaseTilesTransformProperties();
    // Snaps every stone to its place and shows it.
    void OnPhaseCompleted();
    // Once; later calls do nothing (the phase may finish before the tile set's start).
    void GenerateTilesParents();
    bool HasGeneratedParents() const { return parentsGenerated; }

    // Authoring: the waves of a breadth-first walk over neighbouring tiles from tile 0.
    void GenerateTileAnimationWaves();
    static std::vector<EdgeMakingTileWave> ComputeTileAnimationWaves(const std::vector<glm::vec3>& positions, float neighbourTileDistance);

    // Tests and tools may lay with their own settings; otherwise the global asset, else defaults.
    void SetSettings(std::shared_ptr<EdgeMakingSettings> value) { settingsOverride = std::move(value); }
    const EdgeMakingSettings& Settings() const;

    // Problems that keep a tile or a wave from being laid, one message per problem.
    std::vector<std::string> FindProblems() const;
    void CheckContent(Engine::LoadContext& ctx, const std::string& path) const override;

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool IsUsable(const EdgeMakingTile& tile) const;
    void StopLaying();

    bool parentsGenerated = false;
    std::shared_ptr<EdgeMakingSettings> settingsOverride;
};
