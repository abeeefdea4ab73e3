/*
 * Gathers the collision events of one struck object in a reused list and passes on only those
 * whose ray finds a collider on the chosen layer.
 */
#include "Scripts/Concrete/ParticleCollider.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Physics/PhysicsWorld.h"

ENGINE_CONTENT_TYPE(ParticleCollider) { type.Base<Engine::Component>().Field("CollisionLayer", &ParticleCollider::CollisionLayer); }

void ParticleCollider::OnCreate() { particle = GetComponent<Engine::ParticleSystem>(); }

void ParticleCollider::OnParticleCollision(Engine::SceneObject& other) {
    const Engine::ParticleSystem* system = particle.Get();
    if (system == nullptr) return;
    collisionEvents.clear();
    system->GetCollisionEvents(other, collisionEvents);
    auto& physics = Engine::Runtime::Current().GetService<Engine::PhysicsWorld>();
    for (const Engine::ParticleCollisionEvent& e : collisionEvents) {
        Engine::RaycastHit hit;
        // Starting one unit out, the ray meets the surface at distance 1; length 2 leaves another
        // unit for a collider lying slightly deeper.
        if (physics.Raycast(Engine::Ray(e.intersection + e.normal, -e.normal), hit, 2.0f, CollisionLayer)) OnParticleHit.Invoke(hit);
    }
}
