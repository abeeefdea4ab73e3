/*
 * Lays the stones of a pool's rim wave by wave and snaps them into place when the phase ends. Each
 * tile gets a parent that holds its place and facing, so the laying only has to move the tile
 * inside that parent. Choosing an edge style hides the stones, changes their material and starts a
 * routine that plays one sequence per tile. The end of the phase stops that routine and its
 * sequences, then writes the final pose itself. The waves come from a separate authoring step that
 * compares tile distances, and a content check reports missing references and bad indices.
 */
#include "Scripts/EdgeMaking/EdgeMakingTilesAsset.h"

#include <cstdint>
#include <limits>

#include <glm/geometric.hpp>

#include "Engine/Content/LoadContext.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/CompositeFormat.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Math/Rotation.h"
#include "Engine/Routines/Awaitables.h"
#include "Scripts/EdgeMaking/EdgeMakingController.h"
#include "Scripts/EdgeMaking/EdgeMakingPhase.h"
#include "Scripts/EdgeMaking/EdgeMakingSettings.h"
#include "Scripts/EdgeMaking/EdgeMakingTilesProperties.h"

ENGINE_CONTENT_TYPE(EdgeMakingTilesAsset) {
    using T = EdgeMakingTilesAsset;
    type.Base<Engine::Component>()
        .Field("edgeMakingTiles", &T::edgeMakingTiles)
        .Field("tileWaves", &T::tileWaves)
        .Field("shouldOrient", &T::shouldOrient);
}

namespace {

std::string AtIndex(const char* format, std::size_t index) { return Engine::CompositeFormat::Format(format, static_cast<long long>(index)); }

}  // namespace

const EdgeMakingSettings& EdgeMakingTilesAsset::Settings() const {
    if (settingsOverride) return *settingsOverride;
    if (const EdgeMakingSettings* global = EdgeMakingSettings::GlobalInstance()) return *global;
    // Static because the method returns a reference; it is built on the first call that finds
    // neither an override nor a global asset.
    static const EdgeMakingSettings defaults;
    return defaults;
}

void EdgeMakingTilesAsset::OnStart() { GenerateTilesParents(); }

// Hides the stones on every enable, even ones already laid. Removing the listeners before adding
// them keeps one of each, however often this runs.
void EdgeMakingTilesAsset::OnEnable() {
    HideTiles();
    EdgeMakingController::OnSetEdgeTiles.RemoveListeners(this);
    EdgeMakingPhase::OnPhaseCompleted.RemoveListeners(this);
    EdgeMakingController::OnSetEdgeTiles.AddListener([this](const EdgeMakingTilesProperties* p) { SetEdgeTiles(p); }, this);
    EdgeMakingPhase::OnPhaseCompleted.AddListener([this] { OnPhaseCompleted(); }, this);
}

void EdgeMakingTilesAsset::OnDisable() {
    EdgeMakingController::OnSetEdgeTiles.RemoveListeners(this);
    EdgeMakingPhase::OnPhaseCompleted.RemoveListeners(this);
}

// The listeners capture this object, so they must be gone before it is.
void EdgeMakingTilesAsset::OnDestroy() {
    OnDisable();
    StopLaying();
}

// The parent matters as much as the tile: local zero is the stone's place only under the parent
// made for it. Without that parent, the laying and the final snap would move the tile to the
// origin of its old parent.
bool EdgeMakingTilesAsset::IsUsable(const EdgeMakingTile& tile) const {
    return tile.TileTransform.Get() != nullptr && tile.ParentTransform.Get() != nullptr;
}

// Puts a new parent between each tile and its old parent, taking over the tile's local position
// and rotation at scale one. A tile at local (2, 0, 1) ends up at (0, 0, 0) under a parent at (2,
// 0, 1).
void EdgeMakingTilesAsset::GenerateTilesParents() {
    if (parentsGenerated) return;
    parentsGenerated = true;
    for (std::size_t k = 0; k < edgeMakingTiles.size(); ++k) {
        EdgeMakingTile& tile = edgeMakingTiles[k];
        Engine::Transform* transform = tile.TileTransform.Get();
        if (transform == nullptr) {
            // The other tiles still get their parents: stopping here would lay them all at the
            // rim's origin.
            Engine::Log::Error(AtIndex(kMissingTileTransform, k), this);
            continue;
        }
        Engine::Transform* oldParent = transform->GetParent();
        Engine::SceneObject* parentObject = Engine::SceneObject::Create(AtIndex("Tile Parent {0}", k));
        Engine::Transform* parent = parentObject->GetTransform();
        parent->SetParent(oldParent, true);
        // The tile's local values fit here only because both objects hang under the same old
        // parent at this point; the tile moves under the new one afterwards.
        parent->SetLocalPosition(transform->GetLocalPosition());
        parent->SetLocalRotation(transform->GetLocalRotation());
        parent->SetLocalScale(glm::vec3(1.0f));
        tile.ParentTransform = parent;
        transform->SetParent(parent, true);
        transform->SetLocalPosition(glm::vec3(0.0f));
    }
}

// Starts the laying afresh for a chosen style. The parents are made here too, as the event can
// arrive before OnStart. Null properties still lay the stones, with the look they have. Hiding
// comes before the routine starts, since the routine turns the renderers on again wave by wave.
void EdgeMakingTilesAsset::SetEdgeTiles(const EdgeMakingTilesProperties* tileProperties) {
    GenerateTilesParents();
    HideTiles();
    if (tileProperties != nullptr) SetTilesLook(tileProperties);
    // The new laying stops the old one itself; stopping it here as well keeps it stopped when
    // the new one finishes at once.
    StopLaying();
    // AnimateTiles itself calls StopLaying, which looks at animateTilesCoroutine. The member is
    // set only after StartRoutine returns, so any part of the routine that runs inside that call
    // finds the old, stopped handle there and not its own.
    Engine::RoutineHandle handle = StartRoutine(AnimateTiles());
    animateTilesCoroutine = handle;
}

void EdgeMakingTilesAsset::HideTiles() {
    for (EdgeMakingTile& tile : edgeMakingTiles) {
        if (Engine::MeshRenderer* renderer = tile.MeshRenderer.Get()) renderer->SetEnabled(false);
    }
}

void EdgeMakingTilesAsset::SetTilesLook(const EdgeMakingTilesProperties* tileProperties) {
    if (tileProperties == nullptr || tileProperties->Material == nullptr) {
        Engine::Log::Error("EdgeMakingTilesAsset: the edge style has no Material; the stones keep their look.", this);
        return;
    }
    for (EdgeMakingTile& tile : edgeMakingTiles) {
        if (Engine::MeshRenderer* renderer = tile.MeshRenderer.Get()) renderer->SetMaterialAssets({tileProperties->Material});
    }
}

// Starts each wave without waiting for the sequences of the one before, so waves overlap when a
// sequence lasts longer than the pause. With a pause of 0.1, the waves start at about 0, 0.1 and
// 0.2 seconds. The pause is read once, so a changed setting counts from the next laying. A tile
// that is in no wave stays hidden until OnPhaseCompleted.
Engine::Routine EdgeMakingTilesAsset::AnimateTiles() {
    OrientTiles();
    SetBaseTilesTransformProperties();
    const float pause = Settings().GetDelayBetweenLayingTiles();
    const std::size_t count = edgeMakingTiles.size();
    for (const EdgeMakingTileWave& wave : tileWaves) {
        for (const std::int32_t index : wave.TileIndexes) {
            if (index < 0 || static_cast<std::size_t>(index) >= count) continue;  // reported by the content check
            AnimateTileWithSequence(edgeMakingTiles[static_cast<std::size_t>(index)]);
        }
        co_await Engine::WaitForSeconds(pause);
    }
}

void EdgeMakingTilesAsset::AnimateTileWithSequence(EdgeMakingTile& tile) {
    Engine::Transform* transform = tile.TileTransform.Get();
    if (transform == nullptr || !IsUsable(tile)) return;
    if (Engine::MeshRenderer* renderer = tile.MeshRenderer.Get()) renderer->SetEnabled(true);
    Engine::Sequence sequence = Settings().GetTileLayingSequence(*transform);
    // Kept so that StopLaying can reach the sequence while it plays.
    tileLayingSequences.push_back(sequence);
    sequence.Play();
}

// Turns each parent towards the next tile's parent, and the last one back to the first: with four
// tiles, tile 3 looks at (3 + 1) % 4 = 0. With shouldOrient off, the parents lose the rotation
// taken over from the tiles. Fewer than two tiles are left as they are in both cases.
void EdgeMakingTilesAsset::OrientTiles() {
    const std::size_t n = edgeMakingTiles.size();
    if (n < 2) return;
    for (std::size_t i = 0; i < n; ++i) {
        Engine::Transform* parent = edgeMakingTiles[i].ParentTransform.Get();
        if (parent == nullptr) continue;
        if (!shouldOrient) {
            // The quaternion's w comes first in this constructor, so this is the identity
            // rotation.
            parent->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            continue;
        }
        const Engine::Transform* next = edgeMakingTiles[(i + 1) % n].ParentTransform.Get();
        if (next == nullptr) continue;
        const glm::vec3 towards = next->GetPosition() - parent->GetPosition();
        // Two parents at the same spot give no direction, and normalizing a zero vector would put
        // NaN into the rotation.
        if (glm::length(towards) <= 0.0f) continue;
        parent->SetRotation(Engine::Rotation::LookRotation(glm::normalize(towards)));
    }
}

// Stops the routine first, so that no further wave starts, then kills the sequences still active.
// The list is not emptied here; sequences already killed fail the IsActive test on a later call.
void EdgeMakingTilesAsset::StopLaying() {
    if (animateTilesCoroutine.IsRunning()) StopRoutine(animateTilesCoroutine);
    for (Engine::Sequence& sequence : tileLayingSequences) {
        if (sequence.IsActive()) sequence.Kill(false);
    }
}

// Moves all usable tiles to the start pose, relative to their parents. Running sequences are
// stopped before the list is cleared, as afterwards nothing could find them and they would go on
// moving the tiles. A base scale of 2 with a start scale factor of 0.5 starts the tile at scale 1.
void EdgeMakingTilesAsset::SetBaseTilesTransformProperties() {
    StopLaying();
    tileLayingSequences.clear();
    const EdgeMakingSettings& settings = Settings();
    const glm::quat startRotation = Engine::Rotation::Euler(settings.GetLayingStartEulerRotation());
    for (EdgeMakingTile& tile : edgeMakingTiles) {
        Engine::Transform* transform = tile.TileTransform.Get();
        if (transform == nullptr || !IsUsable(tile)) continue;
        transform->SetLocalPosition(settings.GetLayingStartOffset());
        transform->SetLocalRotation(startRotation);
        transform->SetLocalScale(tile.BaseScale * settings.GetLayingStartScaleMod());
    }
}

// Gives the same end result whether the laying is finished, half done or was never started.
// StopLaying comes before the snap, or a running sequence could move a stone away from its place
// again.
void EdgeMakingTilesAsset::OnPhaseCompleted() {
    GenerateTilesParents();
    StopLaying();
    for (EdgeMakingTile& tile : edgeMakingTiles) {
        Engine::Transform* transform = tile.TileTransform.Get();
        if (transform == nullptr || !IsUsable(tile)) continue;
        transform->SetLocalPosition(glm::vec3(0.0f));
        transform->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        // A stone stopped before its scale step would stay at its start size.
        transform->SetLocalScale(tile.BaseScale);
        if (Engine::MeshRenderer* renderer = tile.MeshRenderer.Get()) renderer->SetEnabled(true);
    }
}

// Each wave holds the unvisited tiles within reach of the wave before. For tiles at x = 0, 1, 2
// and 5 and a distance of 1, the waves are {0}, {1} and {2}; tile 3 is too far from all the others
// and gets none. The walk ends because a tile enters the frontier once at most.
std::vector<EdgeMakingTileWave> EdgeMakingTilesAsset::ComputeTileAnimationWaves(const std::vector<glm::vec3>& positions,
                                                                                float neighbourTileDistance) {
    std::vector<EdgeMakingTileWave> waves;
    if (positions.empty()) return waves;
    std::vector<bool> visited(positions.size(), false);
    visited[0] = true;
    std::vector<std::int32_t> frontier{0};
    while (!frontier.empty()) {
        // Stores a copy, as the frontier is still read below.
        waves.emplace_back(frontier);
        std::vector<std::int32_t> next;
        for (const std::int32_t c : frontier) {
            for (std::size_t i = 0; i < positions.size(); ++i) {
                if (visited[i]) continue;
                if (glm::distance(positions[static_cast<std::size_t>(c)], positions[i]) <= neighbourTileDistance) {
                    next.push_back(static_cast<std::int32_t>(i));
                    // Marked when found and not when expanded, so two tiles of the same frontier
                    // cannot both add it to the next wave.
                    visited[i] = true;
                }
            }
        }
        frontier = next;
    }
    return waves;
}

// Replaces the stored waves. The distances are taken between world positions, so the neighbour
// distance in the settings is in world units too.
void EdgeMakingTilesAsset::GenerateTileAnimationWaves() {
    std::vector<glm::vec3> positions;
    positions.reserve(edgeMakingTiles.size());
    for (std::size_t k = 0; k < edgeMakingTiles.size(); ++k) {
        const Engine::Transform* transform = edgeMakingTiles[k].TileTransform.Get();
        if (transform == nullptr) {
            Engine::Log::Error(AtIndex(kMissingTileTransform, k), this);
            // Far from every other tile: it joins no wave.
            positions.emplace_back(std::numeric_limits<float>::infinity());
            continue;
        }
        positions.push_back(transform->GetPosition());
    }
    tileWaves = ComputeTileAnimationWaves(positions, Settings().GetNeighbourTileDistance());
}

// Every message has the form "field path: text", and CheckContent relies on the colon and space
// between the two.
std::vector<std::string> EdgeMakingTilesAsset::FindProblems() const {
    std::vector<std::string> problems;
    for (std::size_t k = 0; k < edgeMakingTiles.size(); ++k) {
        const EdgeMakingTile& tile = edgeMakingTiles[k];
        const std::string at = "edgeMakingTiles[" + std::to_string(k) + "]";
        if (tile.TileTransform.Get() == nullptr) problems.push_back(at + ".TileTransform: no tile object");
        if (tile.MeshRenderer.Get() == nullptr) problems.push_back(at + ".MeshRenderer: the tile has no renderer");
    }
    for (std::size_t w = 0; w < tileWaves.size(); ++w) {
        const auto& indexes = tileWaves[w].TileIndexes;
        for (std::size_t j = 0; j < indexes.size(); ++j) {
            if (indexes[j] < 0 || static_cast<std::size_t>(indexes[j]) >= edgeMakingTiles.size()) {
                problems.push_back("tileWaves[" + std::to_string(w) + "].TileIndexes[" + std::to_string(j) + "]: tile index " +
                                   std::to_string(indexes[j]) + " is out of range (" + std::to_string(edgeMakingTiles.size()) +
                                   " tiles)");
            }
        }
    }
    return problems;
}

void EdgeMakingTilesAsset::CheckContent(Engine::LoadContext& ctx, const std::string& path) const {
    for (const std::string& problem : FindProblems()) {
        // Splits at the first separator, which no field path contains.
        // "edgeMakingTiles[3].MeshRenderer: the tile has no renderer" gives the path up to the
        // colon and the text two characters after it. A message without the separator would break
        // both substr calls.
        const std::size_t colon = problem.find(": ");
        ctx.Error(Engine::LoadContext::Join(path, problem.substr(0, colon)), problem.substr(colon + 2));
    }
}
