#pragma once
#include "Corvel/Ads/BaseRvButton.h"

namespace Ombrix::Corvel::Ads {

// Greys the whole button while no video is ready.
class GrayscaleRvButton : public BaseRvButton {
public:
    Kerno::BoolEvent OnEnableGrayscale;

protected:
    void SetRVEnabledUI(bool rvEnabled) override;
    void OnDisable() override;
};

}  // namespace Ombrix::Corvel::Ads
