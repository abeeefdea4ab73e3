/*
 * Smooths a rotation towards a target, one step per call. The caller must keep the velocity
 * between calls, since each step starts from the one before; the shorter overload only supplies
 * the engine's frame time.
 */
#include "Kerno/QuaternionExtensions.h"

#include <glm/geometric.hpp>

#include "Engine/Core/Time.h"
#include "Engine/Math/MathUtil.h"

namespace Ombrix::Kerno {

glm::quat QuaternionExtensions::SmoothDamp(const glm::quat& current, const glm::quat& target, glm::quat& velocity,
                                           float smoothTime, float maxSpeed, float deltaTime) {
    // Written as a negation so that a NaN frame time is caught too.
    if (!(deltaTime > 0.0f)) return current;
    // q and -q are the same rotation, so a dot product of -0.8 flips the target and the turn goes
    // the short way.
    const float s = glm::dot(current, target) > 0.0f ? 1.0f : -1.0f;
    const glm::vec4 c(current.x, current.y, current.z, current.w);
    const glm::vec4 t = glm::vec4(target.x, target.y, target.z, target.w) * s;
    glm::vec4 v(velocity.x, velocity.y, velocity.z, velocity.w), r;
    for (int i = 0; i < 4; ++i) r[i] = Engine::MathUtil::SmoothDamp(c[i], t[i], v[i], smoothTime, maxSpeed, deltaTime);
    const float length = glm::length(r);
    // A zero-length result cannot be normalised, so the current rotation stands in.
    r = length > 0.0f ? r / length : c;
    // Measured after normalising, so the velocity matches the movement actually returned.
    const glm::vec4 change = (r - c) / deltaTime;
    velocity = glm::quat(change.w, change.x, change.y, change.z);
    return glm::quat(r.w, r.x, r.y, r.z);
}

glm::quat QuaternionExtensions::SmoothDamp(const glm::quat& current, const glm::quat& target, glm::quat& velocity,
                                           float smoothTime, float maxSpeed) {
    return SmoothDamp(current, target, velocity, smoothTime, maxSpeed, Engine::Time::DeltaTime());
}

}  // namespace Ombrix::Kerno
