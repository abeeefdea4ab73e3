/*
 * Provides stateless math helpers for damping, stepping, wrapping, comparing and rounding. A
 * spring's velocity belongs to the caller, who passes the same variable on each step. The scalar
 * and vector SmoothDamp overloads share one template, and the quaternion overload runs it on four
 * components. PingPong and DeltaAngle are built on Repeat.
 */
#include "Engine/Math/MathUtil.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace Engine {
namespace {

// Damping shared by the scalar and vector forms. V is float or a glm vector.
template <class V>
V Damp(const V& current, V target, V& velocity, float smoothTime, float maxSpeed, float dt) {
    // Written as a negation so that a NaN delta also stops here.
    if (!(dt > 0.0f)) {
        velocity = V(0.0f);
        return current;
    }
    // The floor keeps the division below finite when smoothTime is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x) cheaply and stays between 0 and 1 for positive x: at x = 1 it gives
    // 0.3683 against 0.3679.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const V originalTarget = target;
    V change = current - target;
    // Limiting the lag behind the target limits the speed. maxSpeed must not be negative, as
    // std::clamp needs ordered bounds.
    const float maxChange = maxSpeed * smoothTime;
    if constexpr (std::is_same_v<V, float>) {
        change = std::clamp(change, -maxChange, maxChange);
    } else {
        const float len = glm::length(change);
        if (len > maxChange && len > 0.0f) change *= maxChange / len;
    }
    // Aims at a nearer target when the lag was cut; originalTarget is kept for the overshoot test.
    target = current - change;
    // From 0 towards 10 at rest, with smoothTime 1, dt 0.5 and a large maxSpeed, change and temp
    // are both -10, velocity becomes 7.37 and output 2.63.
    const V temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    V output = target + (change + temp) * decay;
    // Never overshoot the original target.
    bool overshot;
    if constexpr (std::is_same_v<V, float>) {
        overshot = (originalTarget - current > 0.0f) == (output > originalTarget);
    } else {
        // Positive once the output has passed the plane through the target that is perpendicular
        // to the approach.
        overshot = glm::dot(originalTarget - current, output - originalTarget) > 0.0f;
    }
    if (overshot) {
        output = originalTarget;
        velocity = V(0.0f);
    }
    return output;
}

template <class V>
V MoveVector(const V& current, const V& target, float maxDelta) {
    const V d = target - current;
    const float len = glm::length(d);
    // The zero test matters for a negative maxDelta, where the first test fails and d / len would
    // divide by zero.
    if (len <= maxDelta || len == 0.0f) return target;
    return current + d / len * maxDelta;
}

}  // namespace

float MathUtil::SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                           float deltaTime) {
    return Damp(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

glm::vec2 MathUtil::SmoothDamp(const glm::vec2& current, const glm::vec2& target, glm::vec2& velocity,
                               float smoothTime, float maxSpeed, float deltaTime) {
    return Damp(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

glm::vec3 MathUtil::SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity,
                               float smoothTime, float maxSpeed, float deltaTime) {
    return Damp(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

glm::quat MathUtil::SmoothDamp(const glm::quat& current, const glm::quat& target, glm::vec4& velocity,
                               float smoothTime, float maxSpeed, float deltaTime) {
    if (!(deltaTime > 0.0f)) {
        velocity = glm::vec4(0.0f);
        return current;
    }
    const glm::vec4 c(current.x, current.y, current.z, current.w);
    glm::vec4 t(target.x, target.y, target.z, target.w);
    if (glm::dot(c, t) < 0.0f) t = -t;  // same rotation, nearer hemisphere
    const glm::vec4 r = Damp(c, t, velocity, smoothTime, maxSpeed, deltaTime);
    // Damping components separately leaves unit length, so the result is normalised. The glm::quat
    // constructor takes w first, unlike the vec4 above.
    return glm::normalize(glm::quat(r.w, r.x, r.y, r.z));
}

float MathUtil::MoveTowards(float current, float target, float maxDelta) {
    // Returns the target itself, so arrival can be tested with ==.
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

glm::vec2 MathUtil::MoveTowards(const glm::vec2& current, const glm::vec2& target, float maxDelta) {
    return MoveVector(current, target, maxDelta);
}

glm::vec3 MathUtil::MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta) {
    return MoveVector(current, target, maxDelta);
}

float MathUtil::InverseLerp(float a, float b, float value) {
    if (a == b) return 0.0f;
    // Also works with a above b: a = 10, b = 0, value = 2.5 gives 0.75.
    return std::clamp((value - a) / (b - a), 0.0f, 1.0f);
}

float MathUtil::Repeat(float t, float length) {
    if (!(length > 0.0f)) return 0.0f;
    // floor rounds down for negatives too, so -30 with length 360 becomes 330.
    const float r = t - std::floor(t / length) * length;
    // Rounding can land a hair below zero or exactly on `length`.
    return (r < 0.0f || r >= length) ? 0.0f : r;
}

float MathUtil::PingPong(float t, float length) {
    if (!(length > 0.0f)) return 0.0f;
    const float r = Repeat(t, length * 2.0f);
    // One full bounce takes two lengths. With length 3, t = 4 gives 3 - |4 - 3| = 2.
    return length - std::abs(r - length);
}

float MathUtil::DeltaAngle(float current, float target) {
    float d = Repeat(target - current, 360.0f);
    // From 10 to 350 the wrapped difference is 340, which becomes -20.
    if (d > 180.0f) d -= 360.0f;
    return d;
}

bool MathUtil::Approximately(float a, float b) {
    const float scale = std::max(std::abs(a), std::abs(b));
    // The tolerance grows with the larger value, about 0.001 at 1000; the fixed minimum handles
    // values near zero.
    return std::abs(b - a) <= std::max(1e-6f * scale, std::numeric_limits<float>::epsilon() * 8.0f);
}

double MathUtil::RoundHalfToEven(double value) {
    if (!std::isfinite(value)) return value;
    const double lower = std::floor(value);
    const double diff = value - lower;
    if (diff > 0.5) return lower + 1.0;
    if (diff < 0.5) return lower;
    // Only exact halves get here. For -2.5, lower is -3, which is odd, so the result is -2.
    return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
}

glm::mat4 MathUtil::TRS(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& scale) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), position);
    m *= glm::mat4_cast(rotation);
    // Each glm call multiplies on the right, so a point is scaled first, then rotated, then moved.
    return glm::scale(m, scale);
}

}  // namespace Engine
