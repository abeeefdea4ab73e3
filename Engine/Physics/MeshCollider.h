#pragma once
#include <span>

#include "Engine/Core/Ref.h"
#include "Engine/Mesh/Mesh.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/MeshBvh.h"

namespace Engine {

// A two-sided triangle surface from a mesh, with a BVH in the mesh's local space. The first
// query after a mesh is assigned builds the BVH, or refits it when the triangles are the same as
// before; a mesh edited in place is noticed by its version at the next query and handled the
// same way. Without an
// assigned mesh it takes its object's MeshFilter mesh when created.
//
// Hit normals face the ray. Closest points are the nearest surface point (measured in the
// mesh's local space, exact for uniform scale).
class MeshCollider : public Collider {
public:
    Mesh* GetSharedMesh() const { return mesh_.Get(); }
    void SetSharedMesh(Mesh* mesh);

    Bounds GetWorldBounds() const override;
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    bool SphereCast(const Ray& ray, float radius, float maxDistance, RaycastHit& hit) const override;
    glm::vec3 ClosestPoint(const glm::vec3& p) const override;

    // After an in-place edit of the mesh that moved only corners of `triangles` since the last
    // query (the caller's promise; the triangle list unchanged): refits just the boxes above
    // them instead of the whole tree. Without a BVH of the same topology it syncs as usual.
    void RefitTriangles(std::span<const std::uint32_t> triangles);

    // The BVH as of now (brought up to date with the mesh first).
    const MeshBvh& GetBvh() const;
    int GetBuildCount() const { return builds_; }
    int GetRefitCount() const { return refits_; }
    int GetPartialRefitCount() const { return partialRefits_; }

protected:
    void OnCreate() override;

private:
    void Sync() const;
    void FillSurface(RaycastHit& hit, int triangle, const glm::vec3& bary) const;

    Ref<Mesh> mesh_;
    mutable MeshBvh bvh_;
    mutable Ref<Mesh> builtFor_;
    mutable std::uint64_t builtVersion_ = 0;
    mutable int builds_ = 0;
    mutable int refits_ = 0;
    int partialRefits_ = 0;
};

}  // namespace Engine
