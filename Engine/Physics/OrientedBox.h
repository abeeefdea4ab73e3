/*
 * Moves points and directions between world space and the frame of a rotated box, where finding
 * the closest point is a clamp on each axis.
 */
#pragma once
#include <glm/common.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "Engine/Math/Bounds.h"

namespace Engine {

// A box with a centre, a rotation and half-sizes, in world space.
struct OrientedBox {
    glm::vec3 center{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 halfExtents{0.5f};

    // The conjugate undoes the rotation only while the quaternion has unit length.
    glm::vec3 ToLocal(const glm::vec3& p) const { return glm::conjugate(rotation) * (p - center); }
    glm::vec3 ToLocalDirection(const glm::vec3& d) const { return glm::conjugate(rotation) * d; }
    glm::vec3 ToWorld(const glm::vec3& p) const { return center + rotation * p; }
    glm::vec3 ClosestPoint(const glm::vec3& p) const { return ToWorld(glm::clamp(ToLocal(p), -halfExtents, halfExtents)); }
    Bounds GetBounds() const {
        const glm::mat3 r = glm::mat3_cast(rotation);
        glm::vec3 e(0.0f);
        // Column i is the box's own axis i in world space, so the absolute values add up its
        // reach.
        for (int i = 0; i < 3; ++i) e += glm::abs(r[i]) * halfExtents[i];
        return Bounds(center, e * 2.0f);
    }
};

}  // namespace Engine
