/*
 * Holds the values popups share: where their sorting starts, how the background looks, and whether
 * a tap on it closes them.
 */
#pragma once
#include "Engine/Core/Color.h"
#include "Kerno/Haptics/HapticPattern.h"
#include "Kerno/SettingsAsset.h"

namespace Ombrix::Kerno::UI {

class PopupSettings : public SettingsAsset<PopupSettings> {
public:
    // Also the manager's fallback when there is no global settings instance.
    static constexpr int kDefaultStartingSortingLayer = 100;
    int startingSortingLayer = kDefaultStartingSortingLayer;
    // Black at an alpha of 110 / 255, about 0.43.
    Engine::Color backgroundColor{0.0f, 0.0f, 0.0f, 110.0f / 255.0f};
    bool autoDispose = true;
    Haptics::HapticPattern autoDisposeHaptic = Haptics::HapticPattern::MediumImpact;

    int StartingSortingLayer() const { return startingSortingLayer; }
    Engine::Color BackgroundColor() const { return backgroundColor; }
    bool AutoDispose() const { return autoDispose; }
    Haptics::HapticPattern AutoDisposeHaptic() const { return autoDisposeHaptic; }
};

}  // namespace Ombrix::Kerno::UI
