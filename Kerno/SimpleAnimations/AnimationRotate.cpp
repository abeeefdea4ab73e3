/*
 * Turns the target to a fixed local rotation and, when reversed, back to the rotation held before
 * the turn.
 */
#include "Kerno/SimpleAnimations/AnimationRotate.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Math/Rotation.h"
#include "Engine/Tween/TransformTweens.h"

namespace Ombrix::Kerno::SimpleAnimations {

Engine::Routine AnimationRotate::DoAnimation() {
    Engine::Transform* target = Target.Get();
    if (target == nullptr) co_return;
    // Applied before start is read, so the reverse turn returns to StartRotation when a custom one
    // is set.
    if (CustomStartRotation) target->SetLocalRotation(Engine::Rotation::Euler(StartRotation));
    const glm::quat start = target->GetLocalRotation();
    // The end is passed as an orientation, not an amount of turning: 360 degrees on an axis names
    // the same orientation as 0.
    co_await Play(Engine::TransformTweens::LocalRotate(*target, Engine::Rotation::Euler(EndRotation), Duration), Ease);
    if (PlayReverse && (target = Target.Get()) != nullptr) co_await Play(Engine::TransformTweens::LocalRotate(*target, start, Duration), Ease);
}

}  // namespace Ombrix::Kerno::SimpleAnimations

using Ombrix::Kerno::SimpleAnimations::AnimationRotate;

ENGINE_CONTENT_TYPE(AnimationRotate) {
    type.Base<Ombrix::Kerno::SimpleAnimations::AnimationPartBase>()
        .Field("CustomStartRotation", &AnimationRotate::CustomStartRotation)
        .Field("StartRotation", &AnimationRotate::StartRotation)
        .Field("EndRotation", &AnimationRotate::EndRotation);
}
