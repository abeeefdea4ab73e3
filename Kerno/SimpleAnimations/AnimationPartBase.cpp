#include "Kerno/SimpleAnimations/AnimationPartBase.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/TypeName.h"
#include "Engine/Tween/TweenAwaitables.h"
#include "Engine/Tween/TweenManager.h"
#include "Engine/Tween/TweenValue.h"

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

// What the kept tween moves: it eases a progress from 0 to 1, and the setter places the target
// between the start read when the tween starts and the end of this play.
struct AnimationPartBase::ReusedMove {
    Engine::Ref<Engine::Transform> target;
    glm::vec3 from{0.0f}, to{0.0f};
    float duration = 0.0f;
    bool rewinding = false;  // a restart puts the last play's start back: not wanted here
    Engine::Tween tween;
};

Engine::Routine AnimationPartBase::PlayLocalMove(Engine::Transform& target, const glm::vec3& end) {
    std::shared_ptr<ReusedMove>& move = reusedMove_.move;
    if (!move || !move->tween.IsActive() || move->target.Get() != &target || move->duration != Duration) {
        if (move && move->tween.IsActive()) move->tween.Kill();
        move = std::make_shared<ReusedMove>();
        move->target = Engine::Ref<Engine::Transform>(&target);
        move->duration = Duration;
        move->to = end;
        // The callbacks hold the state, so a tween outliving the part stays harmless.
        move->tween = Engine::TweenManager::Get()
                          .To<float>(
                              Engine::Ref<Engine::Object>(&target),
                              [keep = move] {
                                  if (Engine::Transform* t = keep->target.Get()) keep->from = t->GetLocalPosition();
                                  return 0.0f;
                              },
                              [keep = move](float progress) {
                                  Engine::Transform* t = keep->target.Get();
                                  if (t == nullptr || keep->rewinding) return;
                                  t->SetLocalPosition(Engine::TweenValue<glm::vec3>::Interpolate(keep->from, keep->to, progress));
                              },
                              1.0f, Duration)
                          .SetAutoKill(false);
    } else {
        move->to = end;
        move->rewinding = true;
        move->tween.Restart();
        move->rewinding = false;
    }
    // Held here too: the part may be destroyed while the routine waits.
    const std::shared_ptr<ReusedMove> keep = move;
    keep->tween.SetEase(Ease);
    co_await Engine::WaitForCompletion(keep->tween);
}

AnimationPartBase::ReusedMoveHolder::~ReusedMoveHolder() {
    // The tween's callbacks hold the state: killed, the manager lets both go.
    if (move && move->tween.IsActive()) move->tween.Kill();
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
