#pragma once
#include <glm/vec2.hpp>

#include "Engine/Core/Component.h"

namespace Engine {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

// How big a canvas unit is on the screen. With ScaleWithScreenSize the canvas keeps the
// reference resolution's proportions: `match` 0 follows the width, 1 the height, values between
// blend the two logarithmically.
class CanvasScaler : public Component {
public:
    CanvasScaleMode scaleMode = CanvasScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f;
    glm::vec2 referenceResolution{800.0f, 600.0f};
    float match = 0.0f;

    float ComputeScaleFactor(glm::vec2 screenSize) const;
};

}  // namespace Engine
