/*
 * Holds the timing and colour of a screen flash as a settings asset, with read accessors beside
 * the public fields; the preset durations add up to 0.2 + 0.2 + 0.3 = 0.7.
 */
#pragma once
#include "Engine/Core/Color.h"
#include "Kerno/SettingsAsset.h"

namespace Ombrix::Corvel::UI {

class FlashEffectSettings : public Kerno::SettingsAsset<FlashEffectSettings> {
public:
    float inDuration = 0.2f;
    float stayDuration = 0.2f;
    float outDuration = 0.3f;
    Engine::Color color = Engine::Color::White();

    float InDuration() const { return inDuration; }
    float StayDuration() const { return stayDuration; }
    float OutDuration() const { return outDuration; }
    Engine::Color Color() const { return color; }
};

}  // namespace Ombrix::Corvel::UI
