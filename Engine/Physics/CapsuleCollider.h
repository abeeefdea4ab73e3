#pragma once
#include "Engine/Physics/Collider.h"

namespace Engine {

// A capsule around `center` along local axis `direction` (0 = X, 1 = Y, 2 = Z): total `height`
// including the two caps of `radius`.
class CapsuleCollider : public Collider {
public:
    glm::vec3 center{0.0f};
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    // The world segment between the caps' centres, and the world radius.
    void GetWorldSegment(glm::vec3& a, glm::vec3& b, float& worldRadius) const;
    Bounds GetWorldBounds() const override;
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override { return SphereCast(ray, 0.0f, maxDistance, hit); }
    bool SphereCast(const Ray& ray, float radius, float maxDistance, RaycastHit& hit) const override;
    glm::vec3 ClosestPoint(const glm::vec3& p) const override;
};

}  // namespace Engine
