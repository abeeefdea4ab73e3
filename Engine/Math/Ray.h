#pragma once
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace Engine {

// A half-line: origin plus a unit direction.
struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};

    Ray() = default;
    // The direction is normalised; a zero direction becomes +Z.
    Ray(const glm::vec3& o, const glm::vec3& d) : origin(o) {
        const float len = glm::length(d);
        direction = len > 0.0f ? d / len : glm::vec3(0.0f, 0.0f, 1.0f);
    }

    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace Engine
