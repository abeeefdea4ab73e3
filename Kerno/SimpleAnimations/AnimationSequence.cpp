/*
 * Runs a list of animation parts in order inside one routine. StartAnimation launches Animate,
 * which awaits each part before going on to the next.
 */
#include "Kerno/SimpleAnimations/AnimationSequence.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Time.h"
#include "Engine/Routines/Awaitables.h"

namespace Ombrix::Kerno::SimpleAnimations {

void AnimationSequence::OnCreate() {
    // The results are ignored: this pass only reports problems early, and Animate still calls each
    // non-null part.
    for (const auto& part : AnimationParts) {
        if (part) part->Validate(this);
    }
}

void AnimationSequence::OnStart() {
    if (PlayOnStart) StartAnimation();
}

void AnimationSequence::StartAnimation() { StartRoutine(Animate()); }

Engine::Routine AnimationSequence::Animate() {
    if (AnimationParts.empty()) co_return;
    do {
        const std::uint64_t passStart = Engine::Time::State().frameCount;
        // Indexed, with the size read at each step, because the list may change while a part is
        // awaited.
        for (std::size_t i = 0; i < AnimationParts.size(); ++i) {
            IAnimationPart* part = AnimationParts[i].get();
            if (part != nullptr) co_await part->DoAnimation();
        }
        // Parts that all ended at once would otherwise spin within the frame.
        if (Loop && Engine::Time::State().frameCount == passStart) co_await Engine::NextFrame();
    } while (Loop);
}

}  // namespace Ombrix::Kerno::SimpleAnimations

using Ombrix::Kerno::SimpleAnimations::AnimationSequence;

ENGINE_CONTENT_TYPE(AnimationSequence) {
    type.Base<Engine::Component>()
        .Field("PlayOnStart", &AnimationSequence::PlayOnStart)
        .Field("Loop", &AnimationSequence::Loop)
        .Field("AnimationParts", &AnimationSequence::AnimationParts)
        .Method("StartAnimation", &AnimationSequence::StartAnimation);
}
