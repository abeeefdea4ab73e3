/*
 * Builds the adjacency once from the mesh's triangle list; the lookup turns triangle numbers into
 * index offsets, so triangle 4 gives 12.
 */
#include "Scripts/MeshMorphing/MeshStructureHelper.h"

#include "Engine/Mesh/Mesh.h"

MeshStructureHelper::MeshStructureHelper(const Engine::Mesh& mesh) : adjacency(mesh.GetVertexCount(), mesh.GetTriangles()) {}

std::vector<std::uint32_t> MeshStructureHelper::FindAllTriangleIndicesVertexIsPartOf(std::uint32_t vertexIndex) const {
    std::vector<std::uint32_t> keys;
    for (std::uint32_t t : adjacency.Triangles(vertexIndex)) keys.push_back(t * 3);
    return keys;
}
