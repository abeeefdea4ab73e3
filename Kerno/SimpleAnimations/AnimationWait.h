#pragma once
#include "Kerno/SimpleAnimations/IAnimationPart.h"

namespace Ombrix::Kerno::SimpleAnimations {

// Waits Duration seconds of game time.
class AnimationWait : public IAnimationPart {
public:
    float Duration = 0.0f;

    Engine::Routine DoAnimation() override;
};

}  // namespace Ombrix::Kerno::SimpleAnimations
