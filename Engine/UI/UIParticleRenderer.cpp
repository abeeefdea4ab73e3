/*
 * Finds the ParticleSystem by component lookup on each call, keeping no pointer.
 */
#include "Engine/UI/UIParticleRenderer.h"

#include "Engine/Particles/ParticleSystem.h"

namespace Engine {

ParticleSystem* UIParticleRenderer::GetParticleSystem() const { return GetComponent<ParticleSystem>(); }

}  // namespace Engine
