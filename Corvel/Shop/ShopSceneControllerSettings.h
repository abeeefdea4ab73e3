/*
 * Holds the tunable values that ShopSceneController reads when it builds a reveal; the defaults
 * below also apply when no global asset exists. A change affects reveals built afterwards, since
 * durations are handed to the tweens at that point.
 */
#pragma once
#include "Kerno/Haptics/Haptic.h"
#include "Kerno/SFX/SFXPlay.h"
#include "Kerno/SettingsAsset.h"

namespace Ombrix::Corvel::Shop {

// Timings of the shop scene's reveal of a bought item.
class ShopSceneControllerSettings : public Kerno::SettingsAsset<ShopSceneControllerSettings> {
public:
    // Shared by all models being replaced, which shrink together.
    float itemDisappearDuration = 0.2f;
    float itemAppearDuration = 0.3f;
    float itemZoomDuration = 0.5f;
    // Time the camera rests on the item after the wobble.
    float itemZoomPauseDuration = 1.0f;
    float itemWobbleDuration = 0.2f;
    // This and the next two values are passed on unchanged to the scale shake.
    float itemWobbleStrength = 0.5f;
    int itemWobbleVibrato = 10;
    float itemWobbleRandomness = 45.0f;
    Kerno::Haptics::Haptic itemBoughtHaptics;
    Kerno::SFX::SFXPlay itemBoughtSFX;

    float ItemDisappearDuration() const { return itemDisappearDuration; }
    float ItemAppearDuration() const { return itemAppearDuration; }
    float ItemZoomDuration() const { return itemZoomDuration; }
    float ItemZoomPauseDuration() const { return itemZoomPauseDuration; }
    float ItemWobbleDuration() const { return itemWobbleDuration; }
    float ItemWobbleStrength() const { return itemWobbleStrength; }
    int ItemWobbleVibrato() const { return itemWobbleVibrato; }
    float ItemWobbleRandomness() const { return itemWobbleRandomness; }
    const Kerno::Haptics::Haptic& ItemBoughtHaptics() const { return itemBoughtHaptics; }
    const Kerno::SFX::SFXPlay& ItemBoughtSFX() const { return itemBoughtSFX; }
};

}  // namespace Ombrix::Corvel::Shop
