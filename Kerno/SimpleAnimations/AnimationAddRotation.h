#pragma once
#include <glm/vec3.hpp>

#include "Kerno/SimpleAnimations/AnimationPartBase.h"

namespace Ombrix::Kerno::SimpleAnimations {

// Turns the target by Rotation (Euler degrees on its local axes) the whole way, and back.
class AnimationAddRotation : public AnimationPartBase {
public:
    glm::vec3 Rotation{0.0f};

    Engine::Routine DoAnimation() override;

private:
    Engine::Tween TurnBy(Engine::Transform& target, glm::vec3 euler) const;
};

}  // namespace Ombrix::Kerno::SimpleAnimations
