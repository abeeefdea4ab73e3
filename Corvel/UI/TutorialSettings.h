/*
 * Timing for hints shown again: the wait before one appears, then the length of its fade, in
 * seconds.
 */
#pragma once
#include "Kerno/SettingsAsset.h"

namespace Ombrix::Corvel::UI {

class TutorialSettings : public Kerno::SettingsAsset<TutorialSettings> {
public:
    float tutorialDelay = 1.7f;
    float tutorialFadeTime = 0.75f;

    float TutorialDelay() const { return tutorialDelay; }
    float TutorialFadeTime() const { return tutorialFadeTime; }
};

}  // namespace Ombrix::Corvel::UI
