#pragma once
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "Engine/Math/Ray.h"

namespace Engine {

// Points p with dot(normal, p) + distance == 0; the normal is unit length.
struct Plane {
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;

    Plane() = default;
    Plane(const glm::vec3& inNormal, const glm::vec3& inPoint)
        : normal(glm::normalize(inNormal)), distance(-glm::dot(glm::normalize(inNormal), inPoint)) {}

    float GetDistanceToPoint(const glm::vec3& p) const { return glm::dot(normal, p) + distance; }
    bool GetSide(const glm::vec3& p) const { return GetDistanceToPoint(p) > 0.0f; }
    glm::vec3 ClosestPointOnPlane(const glm::vec3& p) const { return p - normal * GetDistanceToPoint(p); }

    // Distance along the ray to the plane. False when the ray is parallel or the plane is behind
    // its origin; `enter` is then the (possibly negative) distance, or 0 when parallel.
    bool Raycast(const Ray& ray, float& enter) const {
        const float denom = glm::dot(normal, ray.direction);
        const float num = -glm::dot(normal, ray.origin) - distance;
        if (denom > -1e-7f && denom < 1e-7f) {
            enter = 0.0f;
            return false;
        }
        enter = num / denom;
        return enter > 0.0f;
    }
};

}  // namespace Engine
