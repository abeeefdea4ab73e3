/*
 * Registers the settings fields under the names content uses for them; the defaults come from the
 * member initialisers in the header.
 */
#include "Kerno/UI/PopupSettings.h"

#include "Engine/Content/TypeBuilder.h"

using Ombrix::Kerno::UI::PopupSettings;

ENGINE_CONTENT_TYPE(PopupSettings) {
    type.Base<Ombrix::Kerno::SettingsAsset<PopupSettings>>()
        .Field("startingSortingLayer", &PopupSettings::startingSortingLayer)
        .Field("backgroundColor", &PopupSettings::backgroundColor)
        .Field("autoDispose", &PopupSettings::autoDispose)
        .Field("autoDisposeHaptic", &PopupSettings::autoDisposeHaptic);
}
