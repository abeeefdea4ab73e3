#pragma once
#include <limits>

#include <glm/gtc/quaternion.hpp>

namespace Ombrix::Kerno {

// Critically damped smoothing of a rotation: each of the four components is smoothed towards
// the nearer of the target's two equal forms, the result renormalised, and the velocity set to
// the change over the frame. A frame time of zero or less (a paused game) returns the current
// rotation and leaves the velocity alone, so nothing divides by it.
class QuaternionExtensions {
public:
    static glm::quat SmoothDamp(const glm::quat& current, const glm::quat& target, glm::quat& velocity, float smoothTime,
                                float maxSpeed, float deltaTime);
    // The frame time of the current frame.
    static glm::quat SmoothDamp(const glm::quat& current, const glm::quat& target, glm::quat& velocity, float smoothTime,
                                float maxSpeed = std::numeric_limits<float>::infinity());
};

}  // namespace Ombrix::Kerno
