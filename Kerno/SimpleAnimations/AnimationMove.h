#pragma once
#include <glm/vec3.hpp>

#include "Kerno/SimpleAnimations/AnimationPartBase.h"

namespace Ombrix::Kerno::SimpleAnimations {

// Moves the target (local position) to EndPoint, optionally from StartPoint, and back.
class AnimationMove : public AnimationPartBase {
public:
    bool CustomStartPoint = false;
    glm::vec3 StartPoint{0.0f};
    glm::vec3 EndPoint{0.0f};

    Engine::Routine DoAnimation() override;
};

}  // namespace Ombrix::Kerno::SimpleAnimations
