#pragma once
#include "Corvel/UI/TutorialSettings.h"
#include "Engine/Tween/Tween.h"
#include "Kerno/SettingsAwareBehaviour.h"

// The hand hint over the pit: shown after a pause of the tutorial settings' delay in real time
// (the game's time scale does not stretch it), hidden at once.
class DiggingTutorial : public Ombrix::Kerno::SettingsAwareBehaviour<Ombrix::Corvel::UI::TutorialSettings> {
public:
    float GetDelay() const;

    void ShowDiggingTutorial();
    void HideDiggingTutorial();
    bool IsPending() const { return delayTween.IsActive(); }

protected:
    void OnDestroy() override;

private:
    Engine::Tween delayTween;
};
