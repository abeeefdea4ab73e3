#pragma once
#include "Engine/Physics/Collider.h"

namespace Engine {

// A sphere around `center` (local space); the radius scales with the largest axis of the
// object's scale.
class SphereCollider : public Collider {
public:
    glm::vec3 center{0.0f};
    float radius = 0.5f;

    glm::vec3 GetWorldCenter() const;
    float GetWorldRadius() const;
    Bounds GetWorldBounds() const override;
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override { return SphereCast(ray, 0.0f, maxDistance, hit); }
    bool SphereCast(const Ray& ray, float radius, float maxDistance, RaycastHit& hit) const override;
    glm::vec3 ClosestPoint(const glm::vec3& p) const override;
};

}  // namespace Engine
