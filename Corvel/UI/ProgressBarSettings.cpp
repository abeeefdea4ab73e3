/*
 * Binds the fill settings to named content fields, so an asset can replace the defaults set in the
 * class.
 */
#include "Corvel/UI/ProgressBarSettings.h"

#include "Engine/Content/TypeBuilder.h"

using Ombrix::Corvel::UI::ProgressBarSettings;

ENGINE_CONTENT_TYPE(ProgressBarSettings) {
    type.Base<Ombrix::Kerno::SettingsAsset<ProgressBarSettings>>()
        .Field("animatedFillDuration", &ProgressBarSettings::animatedFillDuration)
        .Field("ease", &ProgressBarSettings::ease)
        .Field("animationHaptic", &ProgressBarSettings::animationHaptic);
}
