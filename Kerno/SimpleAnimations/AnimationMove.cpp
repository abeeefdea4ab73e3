#include "Kerno/SimpleAnimations/AnimationMove.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Tween/TransformTweens.h"

namespace Ombrix::Kerno::SimpleAnimations {

Engine::Routine AnimationMove::DoAnimation() {
    Engine::Transform* target = Target.Get();
    if (target == nullptr) co_return;
    if (CustomStartPoint) target->SetLocalPosition(StartPoint);
    const glm::vec3 start = target->GetLocalPosition();
    co_await Play(Engine::TransformTweens::LocalMove(*target, EndPoint, Duration), Ease);
    if (PlayReverse && (target = Target.Get()) != nullptr) co_await Play(Engine::TransformTweens::LocalMove(*target, start, Duration), Ease);
}

}  // namespace Ombrix::Kerno::SimpleAnimations

using Ombrix::Kerno::SimpleAnimations::AnimationMove;

ENGINE_CONTENT_TYPE(AnimationMove) {
    type.Base<Ombrix::Kerno::SimpleAnimations::AnimationPartBase>()
        .Field("CustomStartPoint", &AnimationMove::CustomStartPoint)
        .Field("StartPoint", &AnimationMove::StartPoint)
        .Field("EndPoint", &AnimationMove::EndPoint);
}
