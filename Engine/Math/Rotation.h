#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace Engine {

// Rotation helpers in the engine's one coordinate convention:
// - Y is up, +Z is forward, +X is right.
// - Rotations turn by the right-hand rule about their axis: yaw +90 about Y turns +Z into +X,
//   pitch +90 about X turns +Z into -Y (looking down).
// - Euler angles are (x, y, z) in degrees, applied Z first, then X, then Y: q = qY * qX * qZ.
//   ToEuler returns each angle in [0, 360).
class Rotation {
public:
    static glm::quat Euler(const glm::vec3& degrees);
    static glm::quat Euler(float x, float y, float z) { return Euler(glm::vec3(x, y, z)); }
    static glm::vec3 ToEuler(const glm::quat& q);

    // A rotation whose forward is `forward` and whose up is as close to `up` as possible.
    // A zero forward gives identity; a forward parallel to `up` picks another up hint.
    static glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = {0.0f, 1.0f, 0.0f});
    static glm::quat AngleAxis(float degrees, const glm::vec3& axis);
    // Spherical interpolation the short way round; t is clamped to 0..1.
    static glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t);
    // Turns `from` towards `to` by at most `maxDegrees` (a negative step turns away).
    static glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees);
    // Angle in degrees between two rotations, 0..180.
    static float Angle(const glm::quat& a, const glm::quat& b);

    static glm::vec3 Forward(const glm::quat& q) { return q * glm::vec3(0.0f, 0.0f, 1.0f); }
    static glm::vec3 Up(const glm::quat& q) { return q * glm::vec3(0.0f, 1.0f, 0.0f); }
    static glm::vec3 Right(const glm::quat& q) { return q * glm::vec3(1.0f, 0.0f, 0.0f); }
};

}  // namespace Engine
