#pragma once
#include <memory>

#include <glm/vec3.hpp>

#include "Engine/Core/Ref.h"
#include "Engine/Core/Transform.h"
#include "Engine/Routines/Routine.h"
#include "Engine/Tween/Easing.h"
#include "Engine/Tween/Tween.h"
#include "Kerno/SimpleAnimations/IAnimationPart.h"

namespace Ombrix::Kerno::SimpleAnimations {

// The fields every tweening part shares: its target, ease, duration and reverse flag.
class AnimationPartBase : public IAnimationPart {
public:
    Engine::Ref<Engine::Transform> Target;
    Engine::Ease Ease = Engine::Ease::OutQuad;
    float Duration = 0.0f;
    bool PlayReverse = false;

    bool Validate(const Engine::Object* context) const override;

protected:
    // Eases and waits for the tween (ends at once when it is already over).
    static Engine::Routine Play(Engine::Tween tween, Engine::Ease ease);
    // Moves the target's local position to `end` over Duration with Ease, like a local-move tween,
    // through one tween the part keeps and restarts: a looping sequence plays its parts over and
    // over, and a fresh tween each time would allocate on every pass.
    Engine::Routine PlayLocalMove(Engine::Transform& target, const glm::vec3& end);

private:
    struct ReusedMove;
    // Copies of a part start without one: the tween belongs to the part that made it.
    struct ReusedMoveHolder {
        std::shared_ptr<ReusedMove> move;
        ReusedMoveHolder() = default;
        ReusedMoveHolder(const ReusedMoveHolder&) {}
        ReusedMoveHolder& operator=(const ReusedMoveHolder&) { return *this; }
        ~ReusedMoveHolder();
    };
    ReusedMoveHolder reusedMove_;
};

}  // namespace Ombrix::Kerno::SimpleAnimations
