#include "Kerno/SimpleAnimations/AnimationPartBase.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/TypeName.h"
#include "Engine/Tween/TweenAwaitables.h"

namespace Ombrix::Kerno::SimpleAnimations {

bool AnimationPartBase::Validate(const Engine::Object* context) const {
    if (Target) return true;
    Engine::Log::Error("AnimationSequence: " + Engine::SimpleTypeName(typeid(*this)) + " field 'Target' is not set; the part is skipped",
                       context);
    return false;
}

Engine::Routine AnimationPartBase::Play(Engine::Tween tween, Engine::Ease ease) {
    tween.SetEase(ease);
    co_await Engine::WaitForCompletion(tween);
}

}  // namespace Ombrix::Kerno::SimpleAnimations

using Ombrix::Kerno::SimpleAnimations::AnimationPartBase;

ENGINE_CONTENT_TYPE(AnimationPartBase) {
    type.Abstract()
        .Field("Target", &AnimationPartBase::Target)
        .Field("Ease", &AnimationPartBase::Ease)
        .Field("Duration", &AnimationPartBase::Duration)
        .Field("PlayReverse", &AnimationPartBase::PlayReverse);
}
