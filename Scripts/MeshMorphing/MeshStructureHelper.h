#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "Engine/Mesh/MeshAdjacency.h"

namespace Engine {
class Mesh;
}

// Which vertices share a triangle. The triangle list never changes after set-up, so the lookups
// are built once; neighbourhood is by shared triangle only (seam copies are not welded).
class MeshStructureHelper {
public:
    MeshStructureHelper() = default;
    explicit MeshStructureHelper(const Engine::Mesh& mesh);

    std::span<const std::uint32_t> GetNeighbouringVertices(std::uint32_t vertexIndex) const {
        return adjacency.Neighbours(vertexIndex);
    }
    // Triangle keys: the offset of each triangle's first index in the index list (0, 3, 6, ...).
    std::vector<std::uint32_t> FindAllTriangleIndicesVertexIsPartOf(std::uint32_t vertexIndex) const;
    const Engine::MeshAdjacency& GetAdjacency() const { return adjacency; }

private:
    Engine::MeshAdjacency adjacency;
};
