#pragma once
#include <glm/vec3.hpp>

#include "Engine/Core/Component.h"

// Keeps its object (a managed virtual camera of the main scene) at `Offset` from the runner of
// the current level, following a share of its sideways movement. Without a runner it stays.
class RunnerFollowCamera : public Engine::Component {
public:
    glm::vec3 Offset{0.0f, 4.5f, -7.0f};
    float SidewaysShare = 0.5f;

protected:
    void OnAfterUpdates() override;
};
