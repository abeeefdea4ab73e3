/*
 * Moves the target to a fixed local position and, when reversed, returns it to where the move
 * began.
 */
#include "Kerno/SimpleAnimations/AnimationMove.h"

#include "Engine/Content/TypeBuilder.h"

namespace Ombrix::Kerno::SimpleAnimations {

Engine::Routine AnimationMove::DoAnimation() {
    Engine::Transform* target = Target.Get();
    if (target == nullptr) co_return;
    // Must precede the read of start, so that the way back ends at StartPoint. In a loop it also
    // puts the target back there on each pass.
    if (CustomStartPoint) target->SetLocalPosition(StartPoint);
    const glm::vec3 start = target->GetLocalPosition();
    co_await PlayLocalMove(*target, EndPoint);
    if (PlayReverse && (target = Target.Get()) != nullptr) co_await PlayLocalMove(*target, start);
}

}  // namespace Ombrix::Kerno::SimpleAnimations

using Ombrix::Kerno::SimpleAnimations::AnimationMove;

ENGINE_CONTENT_TYPE(AnimationMove) {
    type.Base<Ombrix::Kerno::SimpleAnimations::AnimationPartBase>()
        .Field("CustomStartPoint", &AnimationMove::CustomStartPoint)
        .Field("StartPoint", &AnimationMove::StartPoint)
        .Field("EndPoint", &AnimationMove::EndPoint);
}
