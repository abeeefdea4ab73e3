/*
 * Ties a collider to the physics world while it is enabled and completes the hits that the shapes
 * report.
 */
#include "Engine/Physics/Collider.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Physics/PhysicsWorld.h"

namespace Engine {

int Collider::GetLayer() const { return GetSceneObject() != nullptr ? GetSceneObject()->GetLayer() : 0; }

void Collider::OnEnable() {
    if (Runtime* rt = Runtime::TryCurrent()) {
        world_ = &rt->GetService<PhysicsWorld>();
        world_->Register(*this);
    }
}

void Collider::OnDisable() {
    // Leaves the world that OnEnable joined, whichever runtime is current now; null means none was
    // joined.
    if (world_ != nullptr) world_->Unregister(*this);
    world_ = nullptr;
}

void Collider::FinishHit(RaycastHit& hit, float distance) const {
    hit.distance = distance;
    hit.collider = const_cast<Collider*>(this);
}

}  // namespace Engine
