#pragma once
#include <glm/vec3.hpp>

#include "Kerno/SimpleAnimations/AnimationPartBase.h"

namespace Ombrix::Kerno::SimpleAnimations {

// Turns the target (local rotation, Euler degrees) the shortest way to EndRotation, and back.
class AnimationRotate : public AnimationPartBase {
public:
    bool CustomStartRotation = false;
    glm::vec3 StartRotation{0.0f};
    glm::vec3 EndRotation{0.0f};

    Engine::Routine DoAnimation() override;
};

}  // namespace Ombrix::Kerno::SimpleAnimations
