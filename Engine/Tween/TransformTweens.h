#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "Engine/Tween/RotateMode.h"
#include "Engine/Tween/Tween.h"

namespace Engine {

class Transform;

// Tween shortcuts on a transform, made on the current runtime's TweenManager with the transform
// as target (so TweenManager::KillAll(transform) stops them, and they end quietly when the
// transform goes). Positions are world unless named Local; rotations are Euler degrees in the
// engine's convention (see Engine/Math/Rotation.h). Punches and shakes move the local position
// or scale and end exactly where they started.
class TransformTweens {
public:
    static Tween Move(Transform& transform, const glm::vec3& end, float duration, bool snapping = false);
    static Tween LocalMove(Transform& transform, const glm::vec3& end, float duration, bool snapping = false);
    static Tween LocalMoveX(Transform& transform, float end, float duration, bool snapping = false);
    static Tween LocalMoveY(Transform& transform, float end, float duration, bool snapping = false);
    static Tween LocalMoveZ(Transform& transform, float end, float duration, bool snapping = false);

    static Tween Rotate(Transform& transform, const glm::vec3& endEuler, float duration,
                        RotateMode mode = RotateMode::Shortest);
    static Tween LocalRotate(Transform& transform, const glm::vec3& endEuler, float duration,
                             RotateMode mode = RotateMode::Shortest);
    static Tween Rotate(Transform& transform, const glm::quat& end, float duration);
    static Tween LocalRotate(Transform& transform, const glm::quat& end, float duration);

    static Tween Scale(Transform& transform, const glm::vec3& end, float duration);
    static Tween Scale(Transform& transform, float uniformEnd, float duration);

    static Tween PunchScale(Transform& transform, const glm::vec3& strength, float duration, int vibrato = 10,
                            float elasticity = 1.0f);
    static Tween PunchPosition(Transform& transform, const glm::vec3& strength, float duration, int vibrato = 10,
                               float elasticity = 1.0f);
    static Tween ShakeScale(Transform& transform, float duration, const glm::vec3& strength, int vibrato = 10,
                            float randomness = 90.0f, bool fadeOut = true);
    static Tween ShakeScale(Transform& transform, float duration, float strength, int vibrato = 10,
                            float randomness = 90.0f, bool fadeOut = true);
    static Tween ShakePosition(Transform& transform, float duration, const glm::vec3& strength, int vibrato = 10,
                               float randomness = 90.0f, bool fadeOut = true);
    static Tween ShakePosition(Transform& transform, float duration, float strength, int vibrato = 10,
                               float randomness = 90.0f, bool fadeOut = true);
};

}  // namespace Engine
