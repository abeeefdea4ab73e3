#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Mesh/MeshFilter.h"

// Authoring: prepares the meshes of a pool's edge tiles, in order round the rim: turns each
// tile's frame towards the next, welds each tile's front onto the next one's back and scales
// the stones. Nothing in the game calls it while playing.
class EdgeTileMeshMorpher : public Engine::Component {
public:
    enum class MeshScaleType : int { Inwards = 0, Outwards = 1, Both = 2 };

    std::vector<Engine::Ref<Engine::MeshFilter>> meshFilters;
    MeshScaleType meshScaleType = MeshScaleType::Both;
    glm::vec3 scaleModifier{1.0f};

    void ClearMeshFilters() { meshFilters = {}; }
    void OrientMeshes();
    void MorphMeshPairs();
    void ScaleMeshes();

    // The point of `points` nearest to basePoint on its side (x × sign > 0) and behind it
    // (z < basePoint.z); any point when none is; basePoint itself when there are no points.
    static glm::vec3 FindClosestPoint(const glm::vec3& basePoint, const std::vector<glm::vec3>& points, float sign);
    // One vertex scaled by the modifier as the scale type allows.
    static glm::vec3 ScaleVertex(const glm::vec3& v, const glm::vec3& modifier, MeshScaleType type);
};
