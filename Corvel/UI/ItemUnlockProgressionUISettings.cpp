/*
 * Registers the settings for the unlock bar's feel with the content system: the wobble duration,
 * the end haptic and the two sounds. Each string is the name under which content refers to that
 * member.
 */
#include "Corvel/UI/ItemUnlockProgressionUISettings.h"

#include "Engine/Content/TypeBuilder.h"

using Ombrix::Corvel::UI::ItemUnlockProgressionUISettings;

ENGINE_CONTENT_TYPE(ItemUnlockProgressionUISettings) {
    type.Base<Ombrix::Kerno::SettingsAsset<ItemUnlockProgressionUISettings>>()
        .Field("itemUnlockedWobbleDuration", &ItemUnlockProgressionUISettings::itemUnlockedWobbleDuration)
        .Field("progressEndHaptic", &ItemUnlockProgressionUISettings::progressEndHaptic)
        .Field("progressEndSound", &ItemUnlockProgressionUISettings::progressEndSound)
        .Field("progressFillSound", &ItemUnlockProgressionUISettings::progressFillSound);
}
