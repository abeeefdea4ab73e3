/*
 * Turns the target by an angle through a tween that runs from 0 to 1 and scales the Euler angles
 * at each step. DoAnimation plays one such tween, and a second with negated angles when reversed.
 */
#include "Kerno/SimpleAnimations/AnimationAddRotation.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Math/Rotation.h"
#include "Engine/Tween/TweenManager.h"

namespace Ombrix::Kerno::SimpleAnimations {

// A share of the whole turn rather than a target rotation, so turns past 180 degrees go the
// long way as asked.
Engine::Tween AnimationAddRotation::TurnBy(Engine::Transform& target, glm::vec3 euler) const {
    const glm::quat start = target.GetLocalRotation();
    Engine::Ref<Engine::Transform> ref(&target);
    // Shared by the getter and setter, which outlive this call inside the tween.
    auto share = std::make_shared<float>(0.0f);
    return Engine::TweenManager::Get().To<float>(
        Engine::Ref<Engine::Object>(&target), [share] { return *share; },
        [ref, share, start, euler](float t) {
            *share = t;
            // With 270 degrees on one axis, t = 0.5 gives 135, passing through the long way.
            // Multiplying on the right of start applies the turn on local axes.
            if (Engine::Transform* tr = ref.Get()) tr->SetLocalRotation(start * Engine::Rotation::Euler(euler * t));
        },
        1.0f, Duration);
}

Engine::Routine AnimationAddRotation::DoAnimation() {
    Engine::Transform* target = Target.Get();
    if (target == nullptr) co_return;
    co_await Play(TurnBy(*target, Rotation), Ease);
    if (PlayReverse && (target = Target.Get()) != nullptr) co_await Play(TurnBy(*target, -Rotation), Ease);
}

}  // namespace Ombrix::Kerno::SimpleAnimations

using Ombrix::Kerno::SimpleAnimations::AnimationAddRotation;

ENGINE_CONTENT_TYPE(AnimationAddRotation) {
    type.Base<Ombrix::Kerno::SimpleAnimations::AnimationPartBase>().Field("Rotation", &AnimationAddRotation::Rotation);
}
