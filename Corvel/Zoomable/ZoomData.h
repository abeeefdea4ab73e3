#pragma once
#include <glm/vec3.hpp>

namespace Ombrix::Corvel::Zoomable {

// A camera pose: world position, Euler angles in degrees, and a field of view (0 or less keeps
// the camera's own).
struct ZoomData {
    glm::vec3 Position{0.0f};
    glm::vec3 Rotation{0.0f};
    float FieldOfView = 0.0f;

    ZoomData() = default;
    ZoomData(const glm::vec3& position, const glm::vec3& rotation, float fieldOfView)
        : Position(position), Rotation(rotation), FieldOfView(fieldOfView) {}
};

}  // namespace Ombrix::Corvel::Zoomable
