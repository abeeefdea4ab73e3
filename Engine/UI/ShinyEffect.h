#pragma once
#include "Engine/Core/Component.h"

namespace Engine {

enum class EffectArea { RectTransform, Fit, Character };
enum class EffectTimeMode { Scaled, Unscaled };

// A bright band sweeping over the graphics of its object. The band sits at `effectFactor`
// (0 before the start, 1 past the end); with `play` set it sweeps by itself: after
// `initialPlayDelay`, from 0 to 1 over `duration` seconds, then, when looping, again after
// `loopDelay`.
class ShinyEffect : public Component {
public:
    float effectFactor = 0.5f;     // 0-1
    float width = 0.25f;           // 0-1
    float rotation = 135.0f;       // degrees, -180-180
    float softness = 1.0f;         // 0.01-1
    float brightness = 1.0f;       // 0-1
    float gloss = 1.0f;            // 0-1
    EffectArea effectArea = EffectArea::RectTransform;

    bool play = false;
    float duration = 1.0f;
    float initialPlayDelay = 0.0f;
    bool loop = true;
    float loopDelay = 0.0f;
    EffectTimeMode timeMode = EffectTimeMode::Scaled;

    // Restarts the sweep from its initial delay.
    void ResetPlayer() { playTime_ = 0.0; }

protected:
    void OnEnable() override { ResetPlayer(); }
    void OnUpdate() override;

private:
    double playTime_ = 0.0;
};

}  // namespace Engine
