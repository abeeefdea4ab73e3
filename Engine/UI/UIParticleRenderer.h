#pragma once
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Sprite.h"

namespace Engine {

class ParticleSystem;

// Draws the particle system on its object inside a canvas, in the canvas's drawing order:
// positions and sizes are canvas units, each particle a quad of its size tinted by its colour
// and this graphic's colour. It takes no pointer hits.
class UIParticleRenderer : public Graphic {
public:
    UIParticleRenderer() { raycastTarget = false; }

    Sprite sprite;  // none: plain quads

    ParticleSystem* GetParticleSystem() const;
};

}  // namespace Engine
