#pragma once
#include <glm/vec3.hpp>

namespace Engine {
class Transform;
}

// Turns an object's frame without changing how it looks: its mesh vertices turn one way and the
// object's rotation the other.
class RotateMeshVertices {
public:
    // The mesh (the object's own instance) turns by the Euler angles `degrees`; the object's local
    // rotation turns back by the same amount. Objects without a mesh only turn back.
    static void RotateVertices(Engine::Transform& transform, const glm::vec3& degrees);
};
