#pragma once
#include <glm/vec3.hpp>

#include "Kerno/SimpleAnimations/AnimationPartBase.h"

namespace Ombrix::Kerno::SimpleAnimations {

// Moves the target by Movement from where it is (local), and back.
class AnimationAddMovement : public AnimationPartBase {
public:
    glm::vec3 Movement{0.0f};

    Engine::Routine DoAnimation() override;
};

}  // namespace Ombrix::Kerno::SimpleAnimations
