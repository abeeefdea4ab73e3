#pragma once
#include <algorithm>

#include "Engine/Core/Component.h"

namespace Engine {

// Draws the graphics of its object greyed out: 0 no effect, 1 fully grey.
class GrayscaleEffect : public Component {
public:
    float GetEffectFactor() const { return effectFactor_; }
    void SetEffectFactor(float f) { effectFactor_ = std::clamp(f, 0.0f, 1.0f); }

private:
    float effectFactor_ = 1.0f;
};

}  // namespace Engine
