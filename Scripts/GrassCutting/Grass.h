#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Particles/ParticleSystem.h"
#include "Engine/Render/GrassRenderer.h"

// The lawn of a level: its blade renderer and the particles of the last cut.
class Grass : public Engine::Component {
public:
    Engine::Ref<Engine::GrassRenderer> Renderer;
    Engine::Ref<Engine::ParticleSystem> FinishParticles;

    void SetGrassMapTexture(Engine::Texture* texture);
    void PlayCompleteParticles();
};
