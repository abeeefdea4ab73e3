/*
 * Registers the counter's duration and easing as content fields, on top of the settings asset
 * base.
 */
#include "Corvel/UI/AnimatedCounterSettings.h"

#include "Engine/Content/TypeBuilder.h"

using Ombrix::Corvel::UI::AnimatedCounterSettings;

ENGINE_CONTENT_TYPE(AnimatedCounterSettings) {
    type.Base<Ombrix::Kerno::SettingsAsset<AnimatedCounterSettings>>()
        .Field("duration", &AnimatedCounterSettings::duration)
        .Field("ease", &AnimatedCounterSettings::ease);
}
