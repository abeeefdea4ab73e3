/*
 * Greys the Dugme while no video is ready and clears the grey on disable.
 */
#include "Corvel/Ads/GrayscaleRvButton.h"

#include "Engine/Content/TypeBuilder.h"

namespace Ombrix::Corvel::Ads {

void GrayscaleRvButton::SetRVEnabledUI(bool rvEnabled) {
    if (Kerno::UI::Dugme* d = Dugme.Get()) d->SetGrayscale(!rvEnabled);
    // Listeners get the inverted flag: rvEnabled false sends true. It is sent even when Dugme is
    // not set.
    OnEnableGrayscale.Invoke(!rvEnabled);
}

void GrayscaleRvButton::OnDisable() {
    BaseRvButton::OnDisable();
    if (Kerno::UI::Dugme* d = Dugme.Get()) d->SetGrayscale(false);
}

}  // namespace Ombrix::Corvel::Ads

using Ombrix::Corvel::Ads::GrayscaleRvButton;

ENGINE_CONTENT_TYPE(GrayscaleRvButton) {
    type.Base<Ombrix::Corvel::Ads::BaseRvButton>().Field("OnEnableGrayscale", &GrayscaleRvButton::OnEnableGrayscale);
}
