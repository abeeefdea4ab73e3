#pragma once
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/OrientedBox.h"

namespace Engine {

// A box of `size` around `center`, both in the object's local space.
class BoxCollider : public Collider {
public:
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};

    OrientedBox GetWorldBox() const;
    Bounds GetWorldBounds() const override { return GetWorldBox().GetBounds(); }
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    bool SphereCast(const Ray& ray, float radius, float maxDistance, RaycastHit& hit) const override;
    glm::vec3 ClosestPoint(const glm::vec3& p) const override { return GetWorldBox().ClosestPoint(p); }
};

}  // namespace Engine
