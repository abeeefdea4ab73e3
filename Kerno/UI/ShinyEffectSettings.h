#pragma once
#include "Engine/UI/ShinyEffect.h"

namespace Ombrix::Kerno::UI {

// The shine band's auto-player: whether and how the band sweeps by itself.
struct ShinyEffectPlayer {
    bool play = false;
    float duration = 1.0f;
    float initialPlayDelay = 0.0f;
    bool loop = true;
    float loopDelay = 0.0f;
    Engine::EffectTimeMode updateMode = Engine::EffectTimeMode::Scaled;
};

// The band that sweeps over a shiny button.
struct ShinyEffectSettings {
    float m_EffectFactor = 0.5f;  // "Location for shiny effect."
    float m_Width = 0.25f;
    float m_Rotation = 135.0f;
    float m_Softness = 1.0f;
    float m_Brightness = 1.0f;
    float m_Gloss = 1.0f;
    Engine::EffectArea m_EffectArea = Engine::EffectArea::RectTransform;
    ShinyEffectPlayer m_Player;
};

}  // namespace Ombrix::Kerno::UI
