#pragma once
#include <limits>

#include "Engine/Core/Component.h"
#include "Engine/Math/Bounds.h"
#include "Engine/Math/Ray.h"
#include "Engine/Physics/RaycastHit.h"

namespace Engine {

class PhysicsWorld;

// Base of the colliders. A collider takes part in queries while it is active and enabled: it
// joins the runtime's PhysicsWorld in OnEnable and leaves it in OnDisable. Its layer is its
// object's layer. Shapes follow the object's transform (position, rotation, scale).
//
// Casts that start inside a solid shape do not hit it (a ray from inside a box finds what is
// outside). Mesh colliders are two-sided surfaces.
class Collider : public Component {
public:
    bool IsTrigger() const { return trigger_; }
    void SetTrigger(bool trigger) { trigger_ = trigger; }
    int GetLayer() const;

    virtual Bounds GetWorldBounds() const = 0;
    // Nearest hit along the ray within maxDistance.
    virtual bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const = 0;
    // Nearest hit of a sphere of `radius` moved along the ray; hit.point is the contact point,
    // hit.distance how far the sphere's centre travelled.
    virtual bool SphereCast(const Ray& ray, float radius, float maxDistance, RaycastHit& hit) const = 0;
    // The point of the collider nearest to p: p itself when inside a solid shape; the nearest
    // surface point for meshes.
    virtual glm::vec3 ClosestPoint(const glm::vec3& p) const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Fills the collider and distance fields shared by all kinds.
    void FinishHit(RaycastHit& hit, float distance) const;

private:
    PhysicsWorld* world_ = nullptr;
    bool trigger_ = false;
};

}  // namespace Engine
