/*
 * Hands the cut mask to the lawn's blade renderer and plays the finishing particles; a missing
 * renderer is logged, while missing particles are passed over silently.
 */
#include "Scripts/GrassCutting/Grass.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Log.h"

ENGINE_CONTENT_TYPE(Grass) {
    type.Base<Engine::Component>().Field("Renderer", &Grass::Renderer).Field("FinishParticles", &Grass::FinishParticles);
}

void Grass::SetGrassMapTexture(Engine::Texture* texture) {
    Engine::GrassRenderer* renderer = Renderer.Get();
    if (renderer == nullptr) {
        Engine::Log::Error("Grass has no Renderer; the cut mask is not shown.", this);
        return;
    }
    // The texture can be null, as GrassTool passes null when it has no painting part.
    renderer->SetCutTexture(texture);
}

void Grass::PlayCompleteParticles() {
    if (Engine::ParticleSystem* p = FinishParticles.Get()) p->Play();
}
