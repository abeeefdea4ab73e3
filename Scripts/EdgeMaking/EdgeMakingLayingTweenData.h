#pragma once
#include <cstdint>

#include <glm/vec3.hpp>

#include "Engine/Tween/Easing.h"

enum class EdgeMakingLayingTweenType : std::int32_t { Position = 0, Rotation = 1, Scale = 2 };

// One step of a tile's laying sequence.
struct EdgeMakingLayingTweenData {
    EdgeMakingLayingTweenType TweenType = EdgeMakingLayingTweenType::Position;
    float Duration = 0.0f;
    float Delay = 0.0f;
    Engine::Ease Ease = Engine::Ease::Linear;
    // End of a Position step (local position) or a Rotation step (local Euler degrees).
    glm::vec3 VectorValue{0.0f};
    // End of a Scale step (uniform local scale).
    float FloatValue = 0.0f;
    bool IsRelative = false;
    // After everything before it; otherwise together with the previous step.
    bool ShouldAppend = false;
};
