/*
 * Holds how far out the confirm and cancel buttons hide and how long they slide.
 */
#pragma once
#include "Kerno/SettingsAsset.h"

namespace Ombrix::Corvel::UI {

class ConfirmCancelControlsSettings : public Kerno::SettingsAsset<ConfirmCancelControlsSettings> {
public:
    // Used as a positive length; ConfirmCancelControls::Target() negates it for the reset button.
    float controlsHideDistance = 300.0f;
    float controlsAppearDuration = 0.3f;
    float controlsDisappearDuration = 0.3f;

    float ControlsHideDistance() const { return controlsHideDistance; }
    float ControlsAppearDuration() const { return controlsAppearDuration; }
    float ControlsDisappearDuration() const { return controlsDisappearDuration; }
};

}  // namespace Ombrix::Corvel::UI
