#pragma once

namespace Engine {

class SceneObject;

// Mix into a component on a particle system's object to hear its particles' collisions: called
// once per simulation step for each object whose colliders were hit; fetch the events with
// ParticleSystem::GetCollisionEvents(other, ...).
class ParticleCollisionReceiver {
public:
    virtual ~ParticleCollisionReceiver() = default;
    virtual void OnParticleCollision(SceneObject& other) = 0;
};

}  // namespace Engine
