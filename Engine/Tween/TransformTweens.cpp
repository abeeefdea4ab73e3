/*
 * Builds tweens that move, rotate, scale, punch or shake a transform. Each method wraps the
 * transform in Accessors, whose copies live in the getter and setter closures, and passes these to
 * the TweenManager with the transform as target. The single-axis moves share LocalAxis and the
 * Euler rotations share RotateEuler, while the uniform-strength overloads forward to the vector
 * ones. Setters write a whole position, rotation or scale, so two tweens on the same property of
 * one transform overwrite each other, except for single-axis moves on different axes.
 */
#include "Engine/Tween/TransformTweens.h"

#include "Engine/Core/Transform.h"
#include "Engine/Math/Rotation.h"
#include "Engine/Tween/TweenManager.h"

namespace Engine {
namespace {

// Getters and setters hold the transform by Ref; the manager never calls them once it is gone,
// the checks here only keep a stray call harmless.
struct Accessors {
    // Lambdas capture the struct by value, so each closure carries its own Ref and does not depend
    // on the creating call's stack.
    Ref<Transform> ref;

    glm::vec3 Position() const { return ref ? ref->GetPosition() : glm::vec3(0.0f); }
    glm::vec3 LocalPosition() const { return ref ? ref->GetLocalPosition() : glm::vec3(0.0f); }
    // The fallbacks are neutral values: glm takes w first, so (1, 0, 0, 0) is no rotation, and a
    // missing scale reads as one instead of zero.
    glm::quat Rotation() const { return ref ? ref->GetRotation() : glm::quat(1, 0, 0, 0); }
    glm::quat LocalRotation() const { return ref ? ref->GetLocalRotation() : glm::quat(1, 0, 0, 0); }
    glm::vec3 LocalScale() const { return ref ? ref->GetLocalScale() : glm::vec3(1.0f); }
};

// The axis indexes a glm vector, so it must be 0, 1 or 2 for x, y or z.
Tween LocalAxis(Transform& transform, int axis, float end, float duration, bool snapping) {
    Accessors a{&transform};
    return TweenManager::Get()
        .To<float>(a.ref, [a, axis] { return a.LocalPosition()[axis]; },
                   [a, axis](float v) {
                       if (!a.ref) return;
                       // The position is read again at each write and only one component is
                       // replaced. That lets LocalMoveX and LocalMoveY run together on one
                       // transform: writing x = 5 at (1, 2, 3) gives (5, 2, 3).
                       glm::vec3 p = a.ref->GetLocalPosition();
                       p[axis] = v;
                       a.ref->SetLocalPosition(p);
                   },
                   end, duration)
        .SetSnapping(snapping);
}

// The mode decides which type is interpolated, quaternions or Euler angles. Both paths end in the
// same quaternion setter, which picks the local or world rotation.
Tween RotateEuler(Transform& transform, const glm::vec3& endEuler, float duration, RotateMode mode, bool local) {
    Accessors a{&transform};
    TweenManager& tm = TweenManager::Get();
    auto setQuat = [a, local](const glm::quat& q) {
        if (!a.ref) return;
        if (local) {
            a.ref->SetLocalRotation(q);
        } else {
            a.ref->SetRotation(q);
        }
    };
    // The end angles become a quaternion before the tween starts, so whole turns are lost: an end
    // of 360 degrees is the same orientation as 0 and produces no spin.
    if (mode == RotateMode::Shortest) {
        return tm.To<glm::quat>(a.ref, [a, local] { return local ? a.LocalRotation() : a.Rotation(); }, setQuat,
                                Rotation::Euler(endEuler), duration);
    }
    // Interpolates the three angles as plain numbers and converts to a quaternion only when
    // writing. From 0 to 360 with a linear ease, the halfway value is 180, so the object makes a
    // full turn. The start angles are worked out from the current rotation, so they need not be
    // the same triple that was once used to set it.
    return tm.To<glm::vec3>(a.ref, [a, local] { return Rotation::ToEuler(local ? a.LocalRotation() : a.Rotation()); },
                            [setQuat](glm::vec3 e) { setQuat(Rotation::Euler(e)); }, endEuler, duration);
}

}  // namespace

// Reads and writes the world position, so the end point stays fixed in the world even if a parent
// moves meanwhile.
Tween TransformTweens::Move(Transform& transform, const glm::vec3& end, float duration, bool snapping) {
    Accessors a{&transform};
    return TweenManager::Get()
        .To<glm::vec3>(a.ref, [a] { return a.Position(); },
                       [a](glm::vec3 v) {
                           if (a.ref) a.ref->SetPosition(v);
                       },
                       end, duration)
        .SetSnapping(snapping);
}

// Works in the parent's space, so the motion is carried along when the parent moves.
Tween TransformTweens::LocalMove(Transform& transform, const glm::vec3& end, float duration, bool snapping) {
    Accessors a{&transform};
    return TweenManager::Get()
        .To<glm::vec3>(a.ref, [a] { return a.LocalPosition(); },
                       [a](glm::vec3 v) {
                           if (a.ref) a.ref->SetLocalPosition(v);
                       },
                       end, duration)
        .SetSnapping(snapping);
}

Tween TransformTweens::LocalMoveX(Transform& t, float end, float duration, bool snapping) {
    return LocalAxis(t, 0, end, duration, snapping);
}
Tween TransformTweens::LocalMoveY(Transform& t, float end, float duration, bool snapping) {
    return LocalAxis(t, 1, end, duration, snapping);
}
Tween TransformTweens::LocalMoveZ(Transform& t, float end, float duration, bool snapping) {
    return LocalAxis(t, 2, end, duration, snapping);
}

Tween TransformTweens::Rotate(Transform& t, const glm::vec3& endEuler, float duration, RotateMode mode) {
    return RotateEuler(t, endEuler, duration, mode, false);
}
Tween TransformTweens::LocalRotate(Transform& t, const glm::vec3& endEuler, float duration, RotateMode mode) {
    return RotateEuler(t, endEuler, duration, mode, true);
}

// Takes a ready quaternion and therefore has no RotateMode: whole turns cannot be expressed this
// way.
Tween TransformTweens::Rotate(Transform& transform, const glm::quat& end, float duration) {
    Accessors a{&transform};
    return TweenManager::Get().To<glm::quat>(a.ref, [a] { return a.Rotation(); },
                                             [a](glm::quat q) {
                                                 if (a.ref) a.ref->SetRotation(q);
                                             },
                                             end, duration);
}

// As the quaternion Rotate, but relative to the parent.
Tween TransformTweens::LocalRotate(Transform& transform, const glm::quat& end, float duration) {
    Accessors a{&transform};
    return TweenManager::Get().To<glm::quat>(a.ref, [a] { return a.LocalRotation(); },
                                             [a](glm::quat q) {
                                                 if (a.ref) a.ref->SetLocalRotation(q);
                                             },
                                             end, duration);
}

Tween TransformTweens::Scale(Transform& transform, const glm::vec3& end, float duration) {
    Accessors a{&transform};
    return TweenManager::Get().To<glm::vec3>(a.ref, [a] { return a.LocalScale(); },
                                             [a](glm::vec3 v) {
                                                 if (a.ref) a.ref->SetLocalScale(v);
                                             },
                                             end, duration);
}

// The explicit glm::vec3 selects the vector overload. Passing the float on as it is would make
// this method call itself without end.
Tween TransformTweens::Scale(Transform& transform, float uniformEnd, float duration) {
    return Scale(transform, glm::vec3(uniformEnd), duration);
}

// The getter supplies the resting scale and the setter receives complete scale values, not
// offsets. Another tween writing the scale at the same time would therefore be overwritten, or
// would hide the punch.
Tween TransformTweens::PunchScale(Transform& transform, const glm::vec3& strength, float duration, int vibrato,
                                  float elasticity) {
    Accessors a{&transform};
    return TweenManager::Get().Punch(
        a.ref, [a] { return a.LocalScale(); },
        [a](glm::vec3 v) {
            if (a.ref) a.ref->SetLocalScale(v);
        },
        strength, duration, vibrato, elasticity);
}

// Uses the local position, so a punched child still follows its parent during the effect.
Tween TransformTweens::PunchPosition(Transform& transform, const glm::vec3& strength, float duration, int vibrato,
                                     float elasticity) {
    Accessors a{&transform};
    return TweenManager::Get().Punch(
        a.ref, [a] { return a.LocalPosition(); },
        [a](glm::vec3 v) {
            if (a.ref) a.ref->SetLocalPosition(v);
        },
        strength, duration, vibrato, elasticity);
}

// Shake takes the duration before the strength, whereas Punch takes the strength first, so the
// argument order matters when changing one into the other. A separate strength for each axis
// allows one of them to be left at zero.
Tween TransformTweens::ShakeScale(Transform& transform, float duration, const glm::vec3& strength, int vibrato,
                                  float randomness, bool fadeOut) {
    Accessors a{&transform};
    return TweenManager::Get().Shake(
        a.ref, [a] { return a.LocalScale(); },
        [a](glm::vec3 v) {
            if (a.ref) a.ref->SetLocalScale(v);
        },
        duration, strength, vibrato, randomness, fadeOut);
}

// Spreads one strength over all three axes: 0.5 becomes (0.5, 0.5, 0.5). The conversion also picks
// the vector overload, without which the call would recurse.
Tween TransformTweens::ShakeScale(Transform& t, float duration, float strength, int vibrato, float randomness,
                                  bool fadeOut) {
    return ShakeScale(t, duration, glm::vec3(strength), vibrato, randomness, fadeOut);
}

// Writes the whole local position, so a LocalMove on the same transform during the shake would
// compete with it. Moving a parent instead lets both show.
Tween TransformTweens::ShakePosition(Transform& transform, float duration, const glm::vec3& strength, int vibrato,
                                     float randomness, bool fadeOut) {
    Accessors a{&transform};
    return TweenManager::Get().Shake(
        a.ref, [a] { return a.LocalPosition(); },
        [a](glm::vec3 v) {
            if (a.ref) a.ref->SetLocalPosition(v);
        },
        duration, strength, vibrato, randomness, fadeOut);
}

// Applies equal strength to x, y and z, so depth is shaken too. Use the vector overload with z = 0
// to keep the shake in a plane.
Tween TransformTweens::ShakePosition(Transform& t, float duration, float strength, int vibrato, float randomness,
                                     bool fadeOut) {
    return ShakePosition(t, duration, glm::vec3(strength), vibrato, randomness, fadeOut);
}

}  // namespace Engine
