#pragma once
#include "Engine/Core/Ref.h"
#include "Engine/Mesh/Mesh.h"
#include "Engine/Render/Renderer.h"

namespace Engine {

// Draws the particles of the ParticleSystem on its object: camera-facing quads of each
// particle's size, colour and z rotation, textured with the material's main texture, or
// instances of `mesh` rotated per axis.
class ParticleSystemRenderer : public Renderer {
public:
    Kind GetKind() const override { return Kind::Particles; }
    enum class RenderMode { Billboard, Mesh };

    RenderMode renderMode = RenderMode::Billboard;
    Ref<Mesh> mesh;

    // The live particles grown by their size; a point at the object without particles.
    Bounds GetWorldBounds() const override;
};

}  // namespace Engine
