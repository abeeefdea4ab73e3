/*
 * Registers the slide distance and the two durations as content fields, so the values in the
 * header are only defaults for what an asset leaves out.
 */
#include "Corvel/UI/ConfirmCancelControlsSettings.h"

#include "Engine/Content/TypeBuilder.h"

using Ombrix::Corvel::UI::ConfirmCancelControlsSettings;

ENGINE_CONTENT_TYPE(ConfirmCancelControlsSettings) {
    type.Base<Ombrix::Kerno::SettingsAsset<ConfirmCancelControlsSettings>>()
        .Field("controlsHideDistance", &ConfirmCancelControlsSettings::controlsHideDistance)
        .Field("controlsAppearDuration", &ConfirmCancelControlsSettings::controlsAppearDuration)
        .Field("controlsDisappearDuration", &ConfirmCancelControlsSettings::controlsDisappearDuration);
}
