/*
 * Registers the strips' slide timing. The one easing is for the slide-in, as the slide-out passes
 * none to its tween.
 */
#include "Corvel/Selectors/SelectorSettings.h"

#include "Engine/Content/TypeBuilder.h"

using Ombrix::Corvel::UI::SelectorSettings;

ENGINE_CONTENT_TYPE(SelectorSettings) {
    type.Base<Ombrix::Kerno::SettingsAsset<SelectorSettings>>()
        .Field("appearDuration", &SelectorSettings::appearDuration)
        .Field("disappearDuration", &SelectorSettings::disappearDuration)
        .Field("appearEase", &SelectorSettings::appearEase);
}
