#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include <glm/vec3.hpp>

#include "Engine/Core/Ref.h"
#include "Engine/Mesh/Mesh.h"

namespace Engine {
class Transform;
}

// Positions and progress of a deformed mesh: each vertex travels on the straight line from its
// start position towards its end position (the end mesh's vertex, 0.2 lower). Both meshes share
// one local frame and one vertex order.
class MeshMorphHelper {
public:
    static constexpr float kEndDepthOffset = 0.2f;

    MeshMorphHelper() = default;
    // The two meshes must have the same vertex count (std::invalid_argument otherwise).
    MeshMorphHelper(Engine::Mesh* startMesh, Engine::Transform* startMeshParent, const Engine::Mesh* endMesh,
                    Engine::Transform* endMeshParent);

    const std::vector<glm::vec3>& Vertices() const { return currentVertices; }
    const std::vector<glm::vec3>& StartVertices() const { return startVertices; }
    const std::vector<glm::vec3>& EndVertices() const { return endVertices; }
    const std::vector<float>& RemainingDistances() const { return currentVertexDistance; }
    const std::vector<float>& FullDistances() const { return fullVertexDistance; }
    std::size_t GetVertexCount() const { return currentVertices.size(); }

    void MorphVertex(std::uint32_t index, float distanceDelta);
    void MoveVertexFullDistance(std::uint32_t index);
    void UpdateVertexDistance(std::uint32_t index, float distance);
    // Writes every vertex into the deformed mesh and recomputes all normals.
    void UpdateMesh();
    float GetVertexProgress(std::uint32_t vertexIndex) const { return vertexProgress[vertexIndex]; }
    // Pulls a vertex lagging its neighbours' mean remaining travel by more than `threshold` of
    // its own full travel to that mean. Returns whether it moved.
    bool SmoothVertex(std::uint32_t vertexIndex, std::span<const std::uint32_t> neighbours, float progressThreshold);
    float GetProgress() const;

private:
    void Setup();

    Engine::Ref<Engine::Mesh> startMesh;
    const Engine::Mesh* endMesh = nullptr;
    Engine::Transform* startMeshParent = nullptr;
    Engine::Transform* endMeshParent = nullptr;
    std::vector<glm::vec3> startVertices;
    std::vector<glm::vec3> endVertices;
    std::vector<glm::vec3> currentVertices;
    std::vector<float> fullVertexDistance;
    std::vector<float> currentVertexDistance;
    std::vector<float> vertexProgress;
};
