#pragma once
#include <glm/vec3.hpp>

#include "Engine/Core/Ref.h"
#include "Engine/Core/Transform.h"
#include "Engine/Mesh/MeshFilter.h"
#include "Engine/Render/MeshRenderer.h"

// One stone of the pool's rim. The tile lies at local position zero and identity rotation
// under its parent when it is in place.
struct EdgeMakingTile {
    // Made when the tile set starts ("Tile Parent {0}").
    Engine::Ref<Engine::Transform> ParentTransform;
    Engine::Ref<Engine::Transform> TileTransform;
    Engine::Ref<Engine::MeshFilter> MeshFilter;
    // Off while the tile waits for its wave.
    Engine::Ref<Engine::MeshRenderer> MeshRenderer;
    // Where the tile was authored; kept for the authoring tools.
    glm::vec3 BasePosition{0.0f};
    // The tile's final local scale.
    glm::vec3 BaseScale{1.0f};
};
