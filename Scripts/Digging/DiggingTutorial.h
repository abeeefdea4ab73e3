#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Tween/Tween.h"

// The hand hint over the pit: shown after a pause of `tutorialDelay` seconds of real time (the
// game's time scale does not stretch it), hidden at once.
class DiggingTutorial : public Engine::Component {
public:
    float tutorialDelay = 2.0f;

    void ShowDiggingTutorial();
    void HideDiggingTutorial();
    bool IsPending() const { return delayTween.IsActive(); }

protected:
    void OnDestroy() override;

private:
    Engine::Tween delayTween;
};
