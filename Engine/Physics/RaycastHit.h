#pragma once
#include <limits>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "Engine/Core/Ref.h"

namespace Engine {

class Collider;

// What a ray or sphere cast hit. For mesh colliders the triangle (index into the mesh's
// triangle list / 3), the barycentric weights of its three corners and the texture coordinate
// of UV channel 0 interpolated at the hit; -1, zero and zero for other colliders.
struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = std::numeric_limits<float>::infinity();
    Ref<Collider> collider;
    int triangleIndex = -1;
    glm::vec3 barycentricCoordinate{0.0f};
    glm::vec2 textureCoord{0.0f};

    Collider* GetCollider() const { return collider.Get(); }
};

}  // namespace Engine
