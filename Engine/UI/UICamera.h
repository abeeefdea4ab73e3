#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "Engine/Math/Ray.h"
#include "Engine/Math/Rect.h"

namespace Engine {

// What the UI needs to know of a camera: its pose and projection. The camera looks along its
// +Z with +Y up; screen points are pixels, y up, inside `pixelRect`. A camera class converts
// itself to this so the UI does not depend on it.
struct UICamera {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool orthographic = false;
    float fieldOfView = 60.0f;      // vertical, degrees
    float orthographicSize = 5.0f;  // half the view height, world units
    Rect pixelRect{0.0f, 0.0f, 1080.0f, 1920.0f};

    Ray ScreenPointToRay(glm::vec2 screen) const;
    // x, y in screen pixels; z the distance in front of the camera (negative behind it).
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // Height of the view at `distance` in front of the camera, in world units.
    float ViewHeightAt(float distance) const;
};

}  // namespace Engine
