#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Curve.h"
#include "Engine/Physics/MeshCollider.h"
#include "Scripts/MeshMorphing/MeshMorphHelper.h"
#include "Scripts/MeshMorphing/MeshStructureHelper.h"
#include "Scripts/MeshMorphing/MeshUVHelper.h"

namespace Engine {
class Camera;
class MeshFilter;
}  // namespace Engine

// Deforms the shown ground mesh towards the finished pit by brush stamps with a falloff,
// smooths lagging vertices, moves dug vertices to the dug half of the texture and reports the
// mean vertex progress.
//
// A stamp touches only what it changes: its vertices come from an xz bucket grid over every
// vertex's path, smoothing visits a candidate set (see LinearSmooth), and texture coordinates,
// normals and the collider are updated on the changed vertices' one-ring. The results equal the
// plain full passes exactly.
class ShapeMorpher : public Engine::Component {
public:
    Engine::Ref<Engine::MeshFilter> StartMesh;
    Engine::Ref<Engine::MeshFilter> EndMesh;
    float LinearSmoothThreshold = 0.25f;
    std::int32_t LayerMask = 0;
    Engine::Curve FallOffCurve;

    Engine::MeshCollider* Collider() const { return meshCollider.Get(); }
    // Builds the helpers; false (with an error naming the field) when the meshes cannot be
    // morphed. Such a pit reads as finished.
    bool Setup();
    bool CanMorph() const { return ready; }

    void MorphAtPositionSqr(const glm::vec3& position, float radius, float force);
    float GetProgress() const;
    void Finish();
    // One in-place pass over every vertex in index order.
    void LinearSmooth();
    void SetUVs();
    void SyncColliderBeforeEdit();
    void UpdateMesh();
    float GetViewportPlaneSqrDistance(const glm::vec3& origin, const glm::vec3& target) const;
    int GetLayerFromLayerMask() const;

    void CheckContent(Engine::LoadContext& ctx, const std::string& path) const override;

    const MeshMorphHelper& GetMorphHelper() const { return meshMorphHelper; }
    const MeshUVHelper& GetUVHelper() const { return meshUVHelper; }

protected:
    void OnCreate() override;

private:
    void BuildBuckets();
    void MarkCandidate(std::uint32_t v);
    void MarkChanged(std::uint32_t v);
    // Smooths the pending candidates in index order; see the .cpp for why this equals a pass
    // over every vertex.
    void SmoothCandidates();
    void WriteChanged();

    Engine::Ref<Engine::MeshCollider> meshCollider;
    Engine::Ref<Engine::Camera> mainCamera;
    MeshStructureHelper meshStructureHelper;
    MeshMorphHelper meshMorphHelper;
    MeshUVHelper meshUVHelper;
    bool ready = false;

    // Bucket grid over the vertices' world-space paths (start to end), in xz.
    glm::mat4 bucketMatrix{0.0f};
    glm::vec2 bucketOrigin{0.0f};
    float bucketCell = 1.0f;
    int bucketsX = 0, bucketsZ = 0;
    std::vector<std::uint32_t> bucketStart, bucketVertices;
    std::vector<std::uint32_t> visitStamp;
    std::uint32_t stampCounter = 0;

    // Smoothing candidates of this pass and of the next one, one bit per vertex.
    std::vector<std::uint64_t> candidates, nextCandidates;
    // Vertices whose position changed in this stamp.
    std::vector<std::uint64_t> changedBits;
    std::vector<std::uint32_t> changed, ring, touchedTriangles;
    std::vector<std::uint8_t> triangleScratch;
};
