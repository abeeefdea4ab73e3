/*
 * Switches the image between the colour it had at creation and NoRvColor as video readiness
 * changes. The colour is replaced, not blended.
 */
#include "Corvel/Ads/ColorTintRvButton.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Log.h"

namespace Ombrix::Corvel::Ads {

void ColorTintRvButton::OnCreate() {
    BaseRvButton::OnCreate();
    // Read only here, so a colour other code gives the image later is lost at the next switch.
    if (Engine::Image* image = Image.Get()) originalImageColor = image->GetColor();
    else Engine::Log::Error("ColorTintRvButton: field 'Image' is not set; the button is not tinted", this);
}

void ColorTintRvButton::OnDisable() {
    BaseRvButton::OnDisable();
    // Restoring after the base call lets this colour win over a tint set while the base disables.
    if (Engine::Image* image = Image.Get()) image->SetColor(originalImageColor);
}

void ColorTintRvButton::SetRVEnabledUI(bool rvEnabled) {
    if (Engine::Image* image = Image.Get()) image->SetColor(rvEnabled ? originalImageColor : NoRvColor);
}

}  // namespace Ombrix::Corvel::Ads

using Ombrix::Corvel::Ads::ColorTintRvButton;

ENGINE_CONTENT_TYPE(ColorTintRvButton) {
    type.Base<Ombrix::Corvel::Ads::BaseRvButton>().Field("NoRvColor", &ColorTintRvButton::NoRvColor).Field("Image", &ColorTintRvButton::Image);
}
