/*
 * Builds the world box around the particles by merging one box per particle, each placed through
 * the particle system so that local and world simulation both work.
 */
#include "Engine/Particles/ParticleSystemRenderer.h"

#include "Engine/Core/Transform.h"
#include "Engine/Particles/ParticleSystem.h"

namespace Engine {

Bounds ParticleSystemRenderer::GetWorldBounds() const {
    const ParticleSystem* ps = GetComponent<ParticleSystem>();
    Bounds b(GetTransform()->GetPosition(), glm::vec3(0.0f));
    if (ps == nullptr || ps->GetParticleCount() == 0) return b;
    bool first = true;
    for (const auto& p : ps->GetParticles()) {
        const Bounds one(ps->GetWorldPosition(p), glm::vec3(p.size));
        // Replaces the starting point box, so the object's own position does not stretch the
        // result.
        if (first) b = one, first = false;
        else b.Encapsulate(one);
    }
    return b;
}

}  // namespace Engine
