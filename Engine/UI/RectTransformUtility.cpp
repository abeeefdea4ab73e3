/*
 * Converts between screen and element space by intersecting a ray with the element's plane. The
 * containment test builds on the local conversion, which builds on the world conversion, so a
 * missed plane reaches each caller as false with the output left unset.
 */
#include "Engine/UI/RectTransformUtility.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "Engine/Core/Transform.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UICamera.h"

namespace Engine {

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(RectTransform& rect, glm::vec2 screen,
                                                              const UICamera* camera, glm::vec3& world) {
    rect.GetWorldCorners();  // brings the chain's placement up to date
    const Transform* t = rect.GetTransform();
    // Without a camera, screen pixels are world x, y and the ray runs along z.
    const Ray ray = camera ? camera->ScreenPointToRay(screen) : Ray({screen.x, screen.y, 0.0f}, {0.0f, 0.0f, 1.0f});
    const glm::vec3 normal = t->GetRotation() * glm::vec3(0.0f, 0.0f, 1.0f);
    const float denom = glm::dot(ray.direction, normal);
    // The ray is parallel to the plane, or nearly so, and the division below would blow up.
    if (std::abs(denom) < 1e-6f) return false;
    // Distance along the ray to the plane through the element's pivot. For an unrotated overlay
    // element at z 5, screen point (30, 40) gives d = 5 and the hit (30, 40, 5).
    const float d = glm::dot(t->GetPosition() - ray.origin, normal) / denom;
    // Without a camera the ray is a line through the screen point: the element may sit at any z.
    if (camera && d < 0.0f) return false;
    world = ray.GetPoint(d);
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(RectTransform& rect, glm::vec2 screen,
                                                              const UICamera* camera, glm::vec2& local) {
    glm::vec3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screen, camera, world)) return false;
    local = glm::vec2(rect.GetTransform()->InverseTransformPoint(world));
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(RectTransform& rect, glm::vec2 screen, const UICamera* camera) {
    glm::vec2 local;
    // The order matters: local holds a value only once the conversion has succeeded.
    return ScreenPointToLocalPointInRectangle(rect, screen, camera, local) && rect.GetRect().Contains(local);
}

glm::vec2 RectTransformUtility::WorldToScreenPoint(const UICamera* camera, const glm::vec3& world) {
    return camera ? glm::vec2(camera->WorldToScreenPoint(world)) : glm::vec2(world);
}

}  // namespace Engine
