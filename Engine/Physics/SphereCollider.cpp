/*
 * Places a sphere in the world from its transform and answers casts and closest-point queries on
 * it.
 */
#include "Engine/Physics/SphereCollider.h"

#include "Engine/Core/Transform.h"
#include "Engine/Physics/ShapeQueries.h"

namespace Engine {

glm::vec3 SphereCollider::GetWorldCenter() const { return GetTransform()->TransformPoint(center); }

float SphereCollider::GetWorldRadius() const {
    const glm::vec3 s = glm::abs(GetTransform()->GetLossyScale());
    // The largest absolute scale keeps the shape a sphere: radius 0.5 under scale (-2, 1, 3)
    // becomes 1.5.
    return radius * std::max(s.x, std::max(s.y, s.z));
}

Bounds SphereCollider::GetWorldBounds() const { return Bounds(GetWorldCenter(), glm::vec3(GetWorldRadius() * 2.0f)); }

bool SphereCollider::SphereCast(const Ray& ray, float castRadius, float maxDistance, RaycastHit& hit) const {
    float t;
    glm::vec3 n;
    if (!ShapeQueries::RaySphere(ray.origin, ray.direction, GetWorldCenter(), GetWorldRadius() + castRadius, t, n) || t > maxDistance) {
        return false;
    }
    hit = RaycastHit();
    hit.normal = n;
    // t is how far the cast sphere's centre travels, so stepping back by castRadius along the
    // normal gives the contact point.
    hit.point = ray.GetPoint(t) - n * castRadius;
    FinishHit(hit, t);
    return true;
}

glm::vec3 SphereCollider::ClosestPoint(const glm::vec3& p) const {
    const glm::vec3 c = GetWorldCenter();
    const float r = GetWorldRadius();
    const glm::vec3 d = p - c;
    const float len = glm::length(d);
    // Inner points return themselves, which overlap tests rely on.
    return len <= r ? p : c + d * (r / len);
}

}  // namespace Engine
