/*
 * Binds the delay and fade time to named content fields, so an asset can replace the class
 * defaults.
 */
#include "Corvel/UI/TutorialSettings.h"

#include "Engine/Content/TypeBuilder.h"

using Ombrix::Corvel::UI::TutorialSettings;

ENGINE_CONTENT_TYPE(TutorialSettings) {
    type.Base<Ombrix::Kerno::SettingsAsset<TutorialSettings>>()
        .Field("tutorialDelay", &TutorialSettings::tutorialDelay)
        .Field("tutorialFadeTime", &TutorialSettings::tutorialFadeTime);
}
