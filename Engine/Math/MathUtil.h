#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace Engine {

// Scalar and vector helpers used across the engine and the game.
class MathUtil {
public:
    // Critically damped spring towards `target`, reaching it in about `smoothTime` seconds and
    // never moving faster than `maxSpeed`. `deltaTime` is explicit; a zero (or negative) delta
    // returns `current` and zeroes the velocity.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                            float deltaTime);
    static glm::vec2 SmoothDamp(const glm::vec2& current, const glm::vec2& target, glm::vec2& velocity,
                                float smoothTime, float maxSpeed, float deltaTime);
    static glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity,
                                float smoothTime, float maxSpeed, float deltaTime);
    // Damps the four components on the target's hemisphere and renormalises; velocity is per
    // component.
    static glm::quat SmoothDamp(const glm::quat& current, const glm::quat& target, glm::vec4& velocity,
                                float smoothTime, float maxSpeed, float deltaTime);

    static float MoveTowards(float current, float target, float maxDelta);
    static glm::vec2 MoveTowards(const glm::vec2& current, const glm::vec2& target, float maxDelta);
    static glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta);

    // Where `value` lies between a and b, clamped to 0..1; 0 when a == b.
    static float InverseLerp(float a, float b, float value);
    // t wrapped into [0, length).
    static float Repeat(float t, float length);
    // t bouncing between 0 and length.
    static float PingPong(float t, float length);
    // Shortest signed difference from `current` to `target` in degrees, in (-180, 180].
    static float DeltaAngle(float current, float target);
    // Equal within a relative tolerance, for values that went through float arithmetic.
    static bool Approximately(float a, float b);

    // Nearest integer; an exact half goes to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
    static double RoundHalfToEven(double value);
    static long long RoundHalfToEvenInt(double value) { return static_cast<long long>(RoundHalfToEven(value)); }

    // Translation * rotation * scale.
    static glm::mat4 TRS(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& scale);
};

}  // namespace Engine
