/*
 * Tracks each vertex of a deformed mesh by its remaining travel and derives its progress and
 * position from that. Every move after set-up goes through UpdateVertexDistance, which keeps the
 * three arrays in step. The mesh itself stays as it was until UpdateMesh writes the positions.
 */
#include "Scripts/MeshMorphing/MeshMorphHelper.h"

#include <algorithm>
#include <stdexcept>

#include <glm/geometric.hpp>

MeshMorphHelper::MeshMorphHelper(Engine::Mesh* startMesh_, Engine::Transform* startMeshParent_, const Engine::Mesh* endMesh_,
                                 Engine::Transform* endMeshParent_)
    : startMesh(startMesh_), endMesh(endMesh_), startMeshParent(startMeshParent_), endMeshParent(endMeshParent_) {
    if (startMesh_ == nullptr || endMesh_ == nullptr) throw std::invalid_argument("MeshMorphHelper needs a start and an end mesh");
    // Setup indexes both vertex arrays with the start mesh's count, so the counts must agree
    // before it runs.
    if (startMesh_->GetVertexCount() != endMesh_->GetVertexCount()) {
        throw std::invalid_argument("MeshMorphHelper: start mesh has " + std::to_string(startMesh_->GetVertexCount()) +
                                    " vertices, end mesh " + std::to_string(endMesh_->GetVertexCount()));
    }
    Setup();
}

void MeshMorphHelper::Setup() {
    startVertices = startMesh.Get()->GetVertices();
    endVertices = endMesh->GetVertices();
    for (glm::vec3& v : endVertices) v.y -= kEndDepthOffset;
    currentVertices = startVertices;
    const std::size_t n = startVertices.size();
    fullVertexDistance.resize(n);
    for (std::size_t i = 0; i < n; ++i) fullVertexDistance[i] = glm::distance(startVertices[i], endVertices[i]);
    currentVertexDistance = fullVertexDistance;
    vertexProgress.assign(n, 0.0f);
}

// With a full travel of 2 and a `distance` of 0.5, t is 0.25, progress 0.75, and the vertex sits
// three quarters along its line. `distance` is stored unclamped, so callers keep it within
// 0..full.
void MeshMorphHelper::UpdateVertexDistance(std::uint32_t i, float distance) {
    currentVertexDistance[i] = distance;
    const float full = fullVertexDistance[i];
    // Inverse lerp from 0 to the full travel; a vertex that does not travel counts as done.
    const float t = full != 0.0f ? std::clamp(distance / full, 0.0f, 1.0f) : 0.0f;
    vertexProgress[i] = 1.0f - t;
    currentVertices[i] = startVertices[i] + (endVertices[i] - startVertices[i]) * std::clamp(1.0f - t, 0.0f, 1.0f);
}

// Clamped at both ends: a large delta stops at the end position, a negative one goes back no
// further than the start.
void MeshMorphHelper::MorphVertex(std::uint32_t i, float delta) {
    const float full = glm::distance(startVertices[i], endVertices[i]);
    UpdateVertexDistance(i, std::clamp(currentVertexDistance[i] - delta, 0.0f, full));
}

void MeshMorphHelper::MoveVertexFullDistance(std::uint32_t i) { UpdateVertexDistance(i, 0.0f); }

bool MeshMorphHelper::SmoothVertex(std::uint32_t v, std::span<const std::uint32_t> neighbours, float threshold) {
    if (neighbours.empty()) return false;
    float sum = 0.0f;
    for (std::uint32_t n : neighbours) sum += currentVertexDistance[n];
    const float average = sum / static_cast<float>(neighbours.size());
    // With full travel 1, threshold 0.1, 0.9 remaining and a neighbour mean of 0.5, the lag of 0.4
    // exceeds 0.1, so 0.5 remains.
    if (currentVertexDistance[v] - average > fullVertexDistance[v] * threshold) {
        UpdateVertexDistance(v, average);
        return true;
    }
    return false;
}

float MeshMorphHelper::GetProgress() const {
    if (vertexProgress.empty()) return 0.0f;
    float sum = 0.0f;
    for (float p : vertexProgress) sum += p;
    return sum / static_cast<float>(vertexProgress.size());
}

void MeshMorphHelper::UpdateMesh() {
    Engine::Mesh* mesh = startMesh.Get();
    if (mesh == nullptr) return;
    mesh->SetVertices(currentVertices);
    mesh->RecalculateNormals();
}
