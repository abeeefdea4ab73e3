/*
 * Plays a move relative to where the target stands: from (1, 0, 0), a Movement of (0, 2, 0) leads
 * to (1, 2, 0), then back if reversed.
 */
#include "Kerno/SimpleAnimations/AnimationAddMovement.h"

#include "Engine/Content/TypeBuilder.h"

namespace Ombrix::Kerno::SimpleAnimations {

Engine::Routine AnimationAddMovement::DoAnimation() {
    Engine::Transform* target = Target.Get();
    if (target == nullptr) co_return;
    const glm::vec3 start = target->GetLocalPosition();
    co_await PlayLocalMove(*target, start + Movement);
    // Looked up again, as the target may have been destroyed during the wait.
    if (PlayReverse && (target = Target.Get()) != nullptr) co_await PlayLocalMove(*target, start);
}

}  // namespace Ombrix::Kerno::SimpleAnimations

using Ombrix::Kerno::SimpleAnimations::AnimationAddMovement;

ENGINE_CONTENT_TYPE(AnimationAddMovement) {
    type.Base<Ombrix::Kerno::SimpleAnimations::AnimationPartBase>().Field("Movement", &AnimationAddMovement::Movement);
}
