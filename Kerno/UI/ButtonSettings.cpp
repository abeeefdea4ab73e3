/*
 * Registers the button feedback settings with the content system, on top of the shared settings
 * base type. Each field is listed by hand under its member name, so a field added to the class is
 * not registered until it gets a line here too.
 */
#include "Kerno/UI/ButtonSettings.h"

#include "Engine/Content/TypeBuilder.h"

using Ombrix::Kerno::UI::ButtonSettings;

ENGINE_CONTENT_TYPE(ButtonSettings) {
    type.Base<Ombrix::Kerno::SettingsAsset<ButtonSettings>>()
        .Field("punchStrength", &ButtonSettings::punchStrength)
        .Field("punchDuration", &ButtonSettings::punchDuration)
        .Field("punchVibrato", &ButtonSettings::punchVibrato)
        .Field("punchElasticity", &ButtonSettings::punchElasticity)
        .Field("wobbleDuration", &ButtonSettings::wobbleDuration)
        .Field("wobbleScaleUp", &ButtonSettings::wobbleScaleUp)
        .Field("wobbleOnceDuration", &ButtonSettings::wobbleOnceDuration)
        .Field("wobbleOnceScaleUp", &ButtonSettings::wobbleOnceScaleUp)
        .Field("wobbleOnceScaleDown", &ButtonSettings::wobbleOnceScaleDown)
        .Field("pressHaptic", &ButtonSettings::pressHaptic)
        .Field("pressSFX", &ButtonSettings::pressSFX);
}
