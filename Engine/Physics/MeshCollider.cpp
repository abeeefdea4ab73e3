/*
 * Answers physics queries against a triangle mesh through a tree kept in the mesh's local space.
 * Casts and closest-point queries first call Sync, which compares the mesh and its version with
 * those the tree was made for and rebuilds or refits on a difference. Rays and points are then
 * taken into local space and the results brought back to world space. World bounds come straight
 * from the mesh and leave the tree alone.
 */
#include "Engine/Physics/MeshCollider.h"

#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Transform.h"
#include "Engine/Mesh/MeshFilter.h"
#include "Engine/Physics/ShapeQueries.h"

// Content names no mesh: the collider takes its object's MeshFilter mesh when created. The
// base is given as the component, so this stands without a registration of the collider base.
ENGINE_CONTENT_TYPE(Engine::MeshCollider) { type.Base<Engine::Component>(); }

namespace Engine {

void MeshCollider::OnCreate() {
    // A mesh assigned before creation is kept; the filter's mesh is only a fallback.
    if (!mesh_.IsAlive()) {
        if (auto* filter = GetComponent<MeshFilter>()) SetSharedMesh(filter->GetSharedMesh());
    }
}

void MeshCollider::SetSharedMesh(Mesh* mesh) {
    // The tree is built (or refitted) by the first query: a collider made while a level is set
    // up, and given another mesh straight after, costs nothing until something hits it.
    mesh_ = mesh;
}

void MeshCollider::Sync() const {
    const Mesh* mesh = mesh_.Get();
    if (mesh == nullptr) {
        // With the mesh gone, the old tree is dropped so that queries find nothing rather than
        // stale triangles.
        if (!bvh_.IsEmpty() || builtFor_.IsAlive()) bvh_ = MeshBvh();
        builtFor_.Reset();
        return;
    }
    if (builtFor_ == mesh_ && builtVersion_ == mesh->GetVersion()) return;
    // With the same vertex count and index list only positions can differ, so new boxes are
    // enough.
    if (!bvh_.IsEmpty() && bvh_.SameTopology(mesh->GetVertexCount(), mesh->GetTriangles())) {
        bvh_.Refit(mesh->GetVertices());
        ++refits_;
    } else {
        bvh_.Build(mesh->GetVertices(), mesh->GetTriangles());
        ++builds_;
    }
    builtFor_ = mesh_;
    builtVersion_ = mesh->GetVersion();
}

void MeshCollider::RefitTriangles(std::span<const std::uint32_t> triangles) {
    const Mesh* mesh = mesh_.Get();
    // The partial path needs a tree already made from this very mesh with the same triangles;
    // otherwise Sync decides between a refit and a build.
    if (mesh == nullptr || builtFor_ != mesh_ || bvh_.IsEmpty() ||
        !bvh_.SameTopology(mesh->GetVertexCount(), mesh->GetTriangles())) {
        Sync();
        return;
    }
    bvh_.RefitTriangles(mesh->GetVertices(), triangles);
    // Recording the version stops the next Sync from refitting the whole tree for the same edit.
    builtVersion_ = mesh->GetVersion();
    ++partialRefits_;
}

const MeshBvh& MeshCollider::GetBvh() const {
    Sync();
    return bvh_;
}

Bounds MeshCollider::GetWorldBounds() const {
    const Mesh* mesh = mesh_.Get();
    const glm::mat4 m = GetTransform()->GetLocalToWorldMatrix();
    // Without a mesh the bounds shrink to a point at the object's position.
    if (mesh == nullptr) return Bounds(glm::vec3(m[3]), glm::vec3(0.0f));
    Bounds out;
    bool first = true;
    // Transforms the eight corners of the local box, not the vertices, so a rotated mesh can get a
    // looser box: a unit cube turned 45 degrees about Y spans about 1.41 in X and Z.
    for (const glm::vec3& c : mesh->GetBounds().GetCorners()) {
        const glm::vec3 w(m * glm::vec4(c, 1.0f));
        // Starts from a real corner, so the initial value of out never widens the result.
        if (first) out = Bounds(w, glm::vec3(0.0f)), first = false;
        else out.Encapsulate(w);
    }
    return out;
}

void MeshCollider::FillSurface(RaycastHit& hit, int triangle, const glm::vec3& bary) const {
    hit.triangleIndex = triangle;
    hit.barycentricCoordinate = bary;
    const Mesh* mesh = mesh_.Get();
    const auto& uv = mesh->GetUV(0);
    // Without one UV per vertex the texture coordinate keeps its default, and indexing by vertex
    // number is avoided.
    if (uv.size() != mesh->GetVertexCount()) return;
    hit.textureCoord = uv[bvh_.GetIndex(triangle, 0)] * bary.x + uv[bvh_.GetIndex(triangle, 1)] * bary.y +
                       uv[bvh_.GetIndex(triangle, 2)] * bary.z;
}

bool MeshCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    Sync();
    if (bvh_.IsEmpty()) return false;
    const Transform* tr = GetTransform();
    const glm::mat4 toLocal = tr->GetWorldToLocalMatrix();
    // The local direction keeps its length, so t stays the world distance along the unit ray.
    const glm::vec3 o(toLocal * glm::vec4(ray.origin, 1.0f)), d(toLocal * glm::vec4(ray.direction, 0.0f));
    MeshBvh::RayResult r;
    if (!bvh_.Raycast(o, d, maxDistance, r)) return false;
    hit = RaycastHit();
    // The transposed inverse keeps normals perpendicular under uneven scale. At scale (2, 1, 1)
    // normal (1, 1, 0) becomes (0.5, 1, 0), still square to the edge (1, -1, 0) stretched to (2,
    // -1, 0).
    const glm::mat3 normalToWorld = glm::transpose(glm::mat3(toLocal));
    glm::vec3 n = glm::normalize(normalToWorld * bvh_.GetTriangle(r.triangle).Normal());
    if (glm::dot(n, ray.direction) > 0.0f) n = -n;
    hit.normal = n;
    hit.point = ray.GetPoint(r.t);
    FinishHit(hit, r.t);
    // u and v weigh the second and third corners, and the first gets the remainder.
    FillSurface(hit, r.triangle, {1.0f - r.u - r.v, r.u, r.v});
    return true;
}

bool MeshCollider::SphereCast(const Ray& ray, float radius, float maxDistance, RaycastHit& hit) const {
    if (radius <= 0.0f) return Raycast(ray, maxDistance, hit);
    Sync();
    if (bvh_.IsEmpty()) return false;
    const Transform* tr = GetTransform();
    const glm::mat4 toWorld = tr->GetLocalToWorldMatrix(), toLocal = tr->GetWorldToLocalMatrix();
    const glm::vec3 o(toLocal * glm::vec4(ray.origin, 1.0f)), d(toLocal * glm::vec4(ray.direction, 0.0f));
    const glm::vec3 s = glm::abs(tr->GetLossyScale());
    // The smallest scale gives the largest local radius: 0.5 at scale 0.25 grows boxes by 2. The
    // floor avoids dividing by zero on a flattened object.
    const float minScale = std::max(1e-6f, std::min(s.x, std::min(s.y, s.z)));
    float bestT = maxDistance;
    int bestTri = -1;
    glm::vec3 bestN(0.0f);
    Triangle bestWorld;
    // Boxes are grown by the radius in local units (conservative for any scale); the exact
    // test runs on the world-space triangle.
    bvh_.VisitAlongRay(o, d, maxDistance, radius / minScale, [&](int tri, float limit) {
        const Triangle l = bvh_.GetTriangle(tri);
        const Triangle w{glm::vec3(toWorld * glm::vec4(l.a, 1)), glm::vec3(toWorld * glm::vec4(l.b, 1)), glm::vec3(toWorld * glm::vec4(l.c, 1))};
        float t;
        glm::vec3 n;
        // While bestTri is negative a hit at exactly maxDistance is accepted; after that only a
        // nearer one replaces it.
        if (ShapeQueries::RayRoundedTriangle(ray.origin, ray.direction, w, radius, t, n) && t <= limit &&
            (bestTri < 0 || t < bestT)) {
            bestT = t, bestTri = tri, bestN = n, bestWorld = w;
            return t;
        }
        return limit;
    });
    if (bestTri < 0) return false;
    hit = RaycastHit();
    hit.normal = bestN;
    glm::vec3 bary;
    // The contact is the triangle's point nearest to the sphere's centre at bestT, and the same
    // call yields the weights for FillSurface.
    hit.point = bestWorld.ClosestPoint(ray.GetPoint(bestT), bary);
    FinishHit(hit, bestT);
    FillSurface(hit, bestTri, bary);
    return true;
}

glm::vec3 MeshCollider::ClosestPoint(const glm::vec3& p) const {
    Sync();
    const Transform* tr = GetTransform();
    // With no triangles to measure against, the object's position stands in as the answer.
    if (bvh_.IsEmpty()) return tr->GetPosition();
    const glm::vec3 local = tr->InverseTransformPoint(p);
    glm::vec3 best = local;
    bvh_.VisitNearest(local, [&](int tri, float bestDist) {
        glm::vec3 bary;
        const glm::vec3 q = bvh_.GetTriangle(tri).ClosestPoint(local, bary);
        const float dist = glm::length(q - local);
        // The first triangle is compared with infinity, so it normally replaces the starting value
        // of best.
        if (dist < bestDist) {
            best = q;
            return dist;
        }
        return bestDist;
    });
    return tr->TransformPoint(best);
}

}  // namespace Engine
