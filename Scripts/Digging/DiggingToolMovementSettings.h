#pragma once
#include <glm/vec3.hpp>

#include "Kerno/SettingsAsset.h"

// How the shovel follows the finger over the diggable ground. All values are content.
class DiggingToolMovementSettings : public Ombrix::Kerno::SettingsAsset<DiggingToolMovementSettings> {
public:
    glm::vec3 startPosition{0.0f};
    glm::vec3 toolOffset{0.0f};
    float speed = 0.0f;
    float speedSmoothing = 0.0f;

    const glm::vec3& StartPosition() const { return startPosition; }
    const glm::vec3& ToolOffset() const { return toolOffset; }
    float Speed() const { return speed; }
    float SpeedSmoothing() const { return speedSmoothing; }
};
