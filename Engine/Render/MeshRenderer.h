#pragma once
#include "Engine/Render/Renderer.h"

namespace Engine {

// Draws its object's MeshFilter mesh, sub-mesh i with material slot i (the last slot repeats
// when there are fewer materials than sub-meshes).
class MeshRenderer : public Renderer {
public:
    Kind GetKind() const override { return Kind::Mesh; }
    // The mesh's bounds in world space; a point at the object's position without a mesh.
    Bounds GetWorldBounds() const override;
};

}  // namespace Engine
