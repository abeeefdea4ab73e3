#pragma once
#include "Engine/Tween/Easing.h"
#include "Kerno/Haptics/Haptic.h"
#include "Kerno/SettingsAsset.h"

// How a pool fills: the water plane's rise from the start to the end height. The values are
// content; a pool names the settings it uses.
class PoolFillingSettings : public Ombrix::Kerno::SettingsAsset<PoolFillingSettings> {
public:
    float fillTime = 0.0f;
    float fillDelay = 0.0f;
    float fillStartYPos = 0.0f;
    float fillEndYPos = 0.0f;
    Engine::Ease fillEase = Engine::Ease::Linear;
    Ombrix::Kerno::Haptics::Haptic poolFillingHaptic;

    const Ombrix::Kerno::Haptics::Haptic& PoolFillingHaptic() const { return poolFillingHaptic; }

    float GetFillTime() const { return fillTime; }
    float GetFillDelay() const { return fillDelay; }
    float GetFillStartYPos() const { return fillStartYPos; }
    float GetFillEndYPos() const { return fillEndYPos; }
    Engine::Ease GetFillEase() const { return fillEase; }
};
