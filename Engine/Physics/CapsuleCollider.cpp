/*
 * Reduces the capsule to a world-space segment and a radius, worked out afresh from the transform
 * on each call, and answers bounds, casts and closest points from those.
 */
#include "Engine/Physics/CapsuleCollider.h"

#include <algorithm>
#include <stdexcept>

#include "Engine/Core/Transform.h"
#include "Engine/Physics/ShapeQueries.h"

namespace Engine {

void CapsuleCollider::GetWorldSegment(glm::vec3& a, glm::vec3& b, float& worldRadius) const {
    if (direction < 0 || direction > 2) throw std::out_of_range("capsule direction must be 0, 1 or 2");
    const Transform* t = GetTransform();
    const glm::vec3 s = glm::abs(t->GetLossyScale());
    const int u = (direction + 1) % 3, v = (direction + 2) % 3;
    // Taking the larger of the two sideways scales keeps the cross-section round under uneven
    // scale.
    worldRadius = radius * std::max(s[u], s[v]);
    // Height includes the caps, so the defaults at scale 1 give 1 - 0.5 = 0.5. With X scaled by 3
    // the radius is 1.5 and half clamps to 0, which leaves a sphere.
    const float half = std::max(0.0f, height * s[direction] * 0.5f - worldRadius);
    glm::vec3 axis(0.0f);
    axis[direction] = 1.0f;
    const glm::vec3 c = t->TransformPoint(center);
    const glm::vec3 w = t->GetRotation() * axis;
    a = c - w * half, b = c + w * half;
}

Bounds CapsuleCollider::GetWorldBounds() const {
    glm::vec3 a, b;
    float r;
    GetWorldSegment(a, b, r);
    return Bounds::FromMinMax(glm::min(a, b) - r, glm::max(a, b) + r);
}

bool CapsuleCollider::SphereCast(const Ray& ray, float castRadius, float maxDistance, RaycastHit& hit) const {
    glm::vec3 a, b;
    float r, t;
    glm::vec3 n;
    GetWorldSegment(a, b, r);
    // Casting a sphere equals casting a ray at the capsule fattened by the sphere's radius.
    if (!ShapeQueries::RayCapsule(ray.origin, ray.direction, a, b, r + castRadius, t, n) || t > maxDistance) return false;
    hit = RaycastHit();
    hit.normal = n;
    hit.point = ray.GetPoint(t) - n * castRadius;
    FinishHit(hit, t);
    return true;
}

glm::vec3 CapsuleCollider::ClosestPoint(const glm::vec3& p) const {
    glm::vec3 a, b;
    float r;
    GetWorldSegment(a, b, r);
    const glm::vec3 q = ShapeQueries::ClosestPointOnSegment(p, a, b);
    const glm::vec3 d = p - q;
    const float len = glm::length(d);
    return len <= r ? p : q + d * (r / len);
}

}  // namespace Engine
