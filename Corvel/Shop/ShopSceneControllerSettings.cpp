/*
 * Registers the reveal settings as a content asset, so each duration, wobble value, haptic and
 * sound can be set by field name. The names passed here are what content refers to, so renaming a
 * member does not by itself require changing the string beside it.
 */
#include "Corvel/Shop/ShopSceneControllerSettings.h"

#include "Engine/Content/TypeBuilder.h"

ENGINE_CONTENT_TYPE(Ombrix::Corvel::Shop::ShopSceneControllerSettings) {
    using T = Ombrix::Corvel::Shop::ShopSceneControllerSettings;
    type.Base<Ombrix::Kerno::SettingsAsset<T>>()
        .Field("itemDisappearDuration", &T::itemDisappearDuration)
        .Field("itemAppearDuration", &T::itemAppearDuration)
        .Field("itemZoomDuration", &T::itemZoomDuration)
        .Field("itemZoomPauseDuration", &T::itemZoomPauseDuration)
        .Field("itemWobbleDuration", &T::itemWobbleDuration)
        .Field("itemWobbleStrength", &T::itemWobbleStrength)
        .Field("itemWobbleVibrato", &T::itemWobbleVibrato)
        .Field("itemWobbleRandomness", &T::itemWobbleRandomness)
        .Field("itemBoughtHaptics", &T::itemBoughtHaptics)
        .Field("itemBoughtSFX", &T::itemBoughtSFX);
}
