/*
 * Runs pooled particle effects from start to return. Play takes an instance from the pool, records
 * it in liveParticles, places it and starts it; the check made each frame finds systems that have
 * finished and releases their instances. The caller gets a pointer to a pooled object, so it
 * should not be kept beyond the effect's life.
 */
#include "Scripts/SceneEffects/ParticleManager.h"

#include "Engine/Content/Template.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Pooling/ObjectPool.h"

ENGINE_CONTENT_TYPE(ParticleManager) { type.Base<Ombrix::Kerno::SingletonBehaviour<ParticleManager>>(); }

namespace {

// The initialiser exists for its side effect, registering the hook during static initialisation;
// the manager is created when the hook runs.
[[maybe_unused]] const bool kParticleManagerStartup = [] {
    Engine::Runtime::RegisterStartupHook("ParticleManager", [] { ParticleManager::CreateIfDoesntExist(true); });
    return true;
}();

Engine::ObjectPool& Pool() { return Engine::Runtime::Current().GetService<Engine::ObjectPool>(); }

}  // namespace

void ParticleManager::OnCreate() { SingletonBehaviour::OnCreate(); }

Engine::ParticleSystem* ParticleManager::Play(const Engine::Template* particlesTemplate, const glm::vec3& position) {
    Engine::SceneObject* instance = Pool().Get(particlesTemplate);
    if (instance == nullptr) return nullptr;
    Engine::ParticleSystem* particles = instance->GetComponentInChildren<Engine::ParticleSystem>(false);
    if (particles == nullptr) {
        Engine::Log::Error("ParticleManager: the effect template '" + instance->GetName() + "' has no ParticleSystem.", this);
        // This instance is not in liveParticles yet, so the frame check would never return it; it
        // must go back here.
        Pool().Release(instance);
        return nullptr;
    }
    liveParticles.push_back({particles, instance});
    instance->GetTransform()->SetPosition(position);
    particles->Play();
    return particles;
}

void ParticleManager::OnUpdate() { CheckDeadParticles(); }

void ParticleManager::CheckDeadParticles() {
    if (liveParticles.empty()) return;
    particlesToRemove.clear();
    for (const Live& live : liveParticles) {
        const Engine::ParticleSystem* p = live.particles.Get();
        if (p == nullptr || !p->IsAlive()) particlesToRemove.push_back(live);
    }
    // The dead are gathered first because erasing from liveParticles during the loop above would
    // invalidate its iterators.
    for (const Live& dead : particlesToRemove) {
        std::erase_if(liveParticles, [&](const Live& l) { return l.particles == dead.particles; });
        // An effect destroyed elsewhere has nothing left to return.
        if (Engine::SceneObject* instance = dead.instance.Get()) Pool().Release(instance);
    }
}
