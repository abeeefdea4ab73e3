/*
 * Registers the haptics settings asset with the content system, offering each value both as a
 * field and as a property read through its getter.
 */
#include "Kerno/Haptics/HapticsSettings.h"

#include "Engine/Content/TypeBuilder.h"

using Ombrix::Kerno::Haptics::HapticsSettings;

ENGINE_CONTENT_TYPE(HapticsSettings) {
    type.Base<Ombrix::Kerno::SettingsAsset<HapticsSettings>>()
        .Field("continuousHapticType", &HapticsSettings::continuousHapticType)
        .Field("defaultToRegularVibrate", &HapticsSettings::defaultToRegularVibrate)
        .Property("ContinuousHapticType", &HapticsSettings::ContinuousHapticType)
        .Property("DefaultToRegularVibrate", &HapticsSettings::DefaultToRegularVibrate);
}
