/*
 * Pauses a sequence for a set time; a zero or negative Duration skips the wait and ends the
 * routine at once.
 */
#include "Kerno/SimpleAnimations/AnimationWait.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Routines/Awaitables.h"

namespace Ombrix::Kerno::SimpleAnimations {

Engine::Routine AnimationWait::DoAnimation() {
    if (Duration > 0.0f) co_await Engine::WaitForSeconds(Duration);
}

}  // namespace Ombrix::Kerno::SimpleAnimations

using Ombrix::Kerno::SimpleAnimations::AnimationWait;

ENGINE_CONTENT_TYPE(AnimationWait) { type.Field("Duration", &AnimationWait::Duration); }
