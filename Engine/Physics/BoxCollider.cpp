/*
 * Casts rays and spheres against a box in the box's own rotated frame, then turns the normal back
 * to world space; a ray is a sphere of radius 0.
 */
#include "Engine/Physics/BoxCollider.h"

#include "Engine/Core/Transform.h"
#include "Engine/Physics/ShapeQueries.h"

namespace Engine {

OrientedBox BoxCollider::GetWorldBox() const {
    const Transform* t = GetTransform();
    // The scale is made positive so that mirroring keeps valid extents: size 2 at scale -3 gives
    // 3.
    return {t->TransformPoint(center), t->GetRotation(), glm::abs(size * t->GetLossyScale()) * 0.5f};
}

bool BoxCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const { return SphereCast(ray, 0.0f, maxDistance, hit); }

bool BoxCollider::SphereCast(const Ray& ray, float radius, float maxDistance, RaycastHit& hit) const {
    const OrientedBox box = GetWorldBox();
    float t;
    glm::vec3 n;
    if (!ShapeQueries::RayRoundedBox(box.ToLocal(ray.origin), box.ToLocalDirection(ray.direction), box.halfExtents, radius, t, n) ||
        t > maxDistance) {
        return false;
    }
    hit = RaycastHit();
    hit.normal = box.rotation * n;
    // The sphere's centre stops at t; the contact lies one radius back along the normal.
    hit.point = ray.GetPoint(t) - hit.normal * radius;
    FinishHit(hit, t);
    return true;
}

}  // namespace Engine
