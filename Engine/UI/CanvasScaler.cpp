/*
 * Computes screen pixels per canvas unit, either fixed or from the screen's ratio to the
 * reference.
 */
#include "Engine/UI/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace Engine {

float CanvasScaler::ComputeScaleFactor(glm::vec2 screenSize) const {
    if (scaleMode == CanvasScaleMode::ConstantPixelSize || referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f)
        return scaleFactor > 0.0f ? scaleFactor : 1.0f;
    const float m = std::clamp(match, 0.0f, 1.0f);
    const float logW = std::log2(screenSize.x / referenceResolution.x);
    const float logH = std::log2(screenSize.y / referenceResolution.y);
    // Blending logarithms treats doubling and halving evenly: ratios 2 and 0.5 at match 0.5 give
    // 1.
    return std::exp2(logW + (logH - logW) * m);
}

}  // namespace Engine
