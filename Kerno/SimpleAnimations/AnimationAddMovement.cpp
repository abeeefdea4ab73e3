#include "Kerno/SimpleAnimations/AnimationAddMovement.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Tween/TransformTweens.h"

namespace Ombrix::Kerno::SimpleAnimations {

Engine::Routine AnimationAddMovement::DoAnimation() {
    Engine::Transform* target = Target.Get();
    if (target == nullptr) co_return;
    const glm::vec3 start = target->GetLocalPosition();
    co_await Play(Engine::TransformTweens::LocalMove(*target, start + Movement, Duration), Ease);
    if (PlayReverse && (target = Target.Get()) != nullptr) co_await Play(Engine::TransformTweens::LocalMove(*target, start, Duration), Ease);
}

}  // namespace Ombrix::Kerno::SimpleAnimations

using Ombrix::Kerno::SimpleAnimations::AnimationAddMovement;

ENGINE_CONTENT_TYPE(AnimationAddMovement) {
    type.Base<Ombrix::Kerno::SimpleAnimations::AnimationPartBase>().Field("Movement", &AnimationAddMovement::Movement);
}
