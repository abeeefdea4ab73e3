#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace Engine {
class Transform;
}

// One place where a decoration may stand, in the local space of the house's decorations
// controller.
struct DecorationPosition {
    glm::vec3 Position{0.0f};
    glm::quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 Scale{1.0f};

    DecorationPosition() = default;
    // The transform's local placement (positions are captured from marker objects).
    explicit DecorationPosition(const Engine::Transform& transform);
};
