#pragma once
#include <cstdint>

#include <glm/vec3.hpp>

#include "Kerno/SettingsAsset.h"

// How the mower follows the finger over the lawn. All values are content.
class GrassToolMovementSettings : public Ombrix::Kerno::SettingsAsset<GrassToolMovementSettings> {
public:
    std::int32_t movementLayerMask = 0;
    glm::vec3 startPosition{0.0f};
    glm::vec3 toolOffset{0.0f};
    float height = 0.0f;
    float moveSpeed = 0.0f;
    float moveSmoothTime = 0.0f;
    float rotationSpeed = 0.0f;
    float rotationSmoothTime = 0.0f;
};
