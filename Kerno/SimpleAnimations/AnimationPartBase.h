#pragma once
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
};

}  // namespace Ombrix::Kerno::SimpleAnimations
