/*
 * Registers the message's timing, shift and sorting order with the content system by name, on top
 * of the shared settings base type.
 */
#include "Kerno/UI/AutoDisposeMessageSettings.h"

#include "Engine/Content/TypeBuilder.h"

using Ombrix::Kerno::UI::AutoDisposeMessageSettings;

ENGINE_CONTENT_TYPE(AutoDisposeMessageSettings) {
    type.Base<Ombrix::Kerno::SettingsAsset<AutoDisposeMessageSettings>>()
        .Field("moveDuration", &AutoDisposeMessageSettings::moveDuration)
        .Field("fadeDuration", &AutoDisposeMessageSettings::fadeDuration)
        .Field("posYShift", &AutoDisposeMessageSettings::posYShift)
        .Field("sortingOrder", &AutoDisposeMessageSettings::sortingOrder);
}
