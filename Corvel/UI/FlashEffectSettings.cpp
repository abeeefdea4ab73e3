/*
 * Registers the flash settings with the content system by binding each saved field name to its
 * member, on top of the settings asset base.
 */
#include "Corvel/UI/FlashEffectSettings.h"

#include "Engine/Content/TypeBuilder.h"

using Ombrix::Corvel::UI::FlashEffectSettings;

ENGINE_CONTENT_TYPE(FlashEffectSettings) {
    type.Base<Ombrix::Kerno::SettingsAsset<FlashEffectSettings>>()
        .Field("inDuration", &FlashEffectSettings::inDuration)
        .Field("stayDuration", &FlashEffectSettings::stayDuration)
        .Field("outDuration", &FlashEffectSettings::outDuration)
        .Field("color", &FlashEffectSettings::color);
}
