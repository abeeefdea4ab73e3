#pragma once
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"
#include "Engine/Particles/ParticleCollisionReceiver.h"
#include "Engine/Particles/ParticleSystem.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/LayerMask.h"
#include "Engine/Physics/RaycastHit.h"

// Beside a particle system: turns each collision of its particles into a ray-cast hit on
// `CollisionLayer` (a ray from one unit above the surface back down onto it), so listeners get
// the texture coordinate of the spot.
class ParticleCollider : public Engine::Component, public Engine::ParticleCollisionReceiver {
public:
    Engine::LayerMask CollisionLayer;
    Engine::Event<const Engine::RaycastHit&> OnParticleHit;

    void OnParticleCollision(Engine::SceneObject& other) override;

protected:
    void OnCreate() override;

private:
    Engine::Ref<Engine::ParticleSystem> particle;
    std::vector<Engine::ParticleCollisionEvent> collisionEvents;
};
