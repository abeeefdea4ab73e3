#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "Engine/Core/Ref.h"
#include "Engine/Particles/ParticleSystem.h"
#include "Kerno/SingletonBehaviour.h"

namespace Engine {
class Template;
}

// Plays one-shot particle effects from pooled template instances and returns each to the pool
// once it has died out; callers never return them. Created before the first scene, kept across
// scene changes.
class ParticleManager : public Ombrix::Kerno::SingletonBehaviour<ParticleManager> {
public:
    // The playing instance, or null (with an error) when the template has no particle system.
    Engine::ParticleSystem* Play(const Engine::Template* particlesTemplate, const glm::vec3& position);
    void CheckDeadParticles();
    std::size_t CountLive() const { return liveParticles.size(); }

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    // Each playing system with the pooled instance it belongs to.
    struct Live {
        Engine::Ref<Engine::ParticleSystem> particles;
        Engine::Ref<Engine::SceneObject> instance;
    };
    std::vector<Live> liveParticles;
    std::vector<Live> particlesToRemove;
};
