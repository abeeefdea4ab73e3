/*
 * Maps between screen pixels and world space. Both point conversions pass through coordinates
 * running from -1 to 1 across pixelRect, so a change to the scaling in one needs its inverse in
 * the other.
 */
#include "Engine/UI/UICamera.h"

#include <cmath>

namespace Engine {

namespace {
float TanHalfFov(float degrees) { return std::tan(glm::radians(degrees) * 0.5f); }
}  // namespace

float UICamera::ViewHeightAt(float distance) const {
    // With a field of view of 90 degrees, distance 10 gives a height of 20; an orthographic view
    // ignores distance.
    return orthographic ? 2.0f * orthographicSize : 2.0f * distance * TanHalfFov(fieldOfView);
}

Ray UICamera::ScreenPointToRay(glm::vec2 screen) const {
    const glm::vec2 size = pixelRect.Size();
    const glm::vec2 ndc = (screen - glm::vec2(pixelRect.x, pixelRect.y)) / size * 2.0f - 1.0f;
    const float aspect = size.x / size.y;
    if (orthographic) {
        const glm::vec3 offset(ndc.x * orthographicSize * aspect, ndc.y * orthographicSize, 0.0f);
        return Ray(position + rotation * offset, rotation * glm::vec3(0, 0, 1));
    }
    const float t = TanHalfFov(fieldOfView);
    return Ray(position, rotation * glm::vec3(ndc.x * t * aspect, ndc.y * t, 1.0f));
}

glm::vec3 UICamera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec3 c = glm::inverse(rotation) * (world - position);
    const glm::vec2 size = pixelRect.Size();
    const float aspect = size.x / size.y;
    glm::vec2 ndc;
    if (orthographic) {
        ndc = {c.x / (orthographicSize * aspect), c.y / orthographicSize};
    } else {
        const float t = TanHalfFov(fieldOfView);
        // Keeps a point level with the camera from dividing by zero. Negative depths stay
        // negative, which mirrors x and y for points behind; callers can tell by the returned z.
        const float z = std::abs(c.z) > 1e-6f ? c.z : 1e-6f;
        ndc = {c.x / (z * t * aspect), c.y / (z * t)};
    }
    const glm::vec2 s = glm::vec2(pixelRect.x, pixelRect.y) + (ndc + 1.0f) * 0.5f * size;
    return {s.x, s.y, c.z};
}

}  // namespace Engine
