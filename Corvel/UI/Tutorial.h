#pragma once
#include <string>

#include "Engine/Animation/Animator.h"
#include "Engine/Content/PersistentEvent.h"
#include "Engine/Core/Ref.h"
#include "Engine/Routines/Routine.h"
#include "Engine/Routines/RoutineHandle.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"

namespace Ombrix::Corvel::Levels {
class LevelPhase;
}

namespace Ombrix::Corvel::UI {

// One animated hint laid over the screen. The first time a phase asks for it, it shows at once;
// later it shows after a delay and fades in, so a returning player who acts quickly never sees
// it. Whether it was asked for is stored per phase and hint object name.
class Tutorial : public Engine::Component {
public:
    Engine::PersistentEvent<> OnShow;
    Engine::PersistentEvent<> OnHide;

    void ShowTutorial(Levels::LevelPhase* levelPhase, float tutorialDelay, float tutorialFade);
    void HideTutorial();
    // Also records the hint as shown for the phase.
    bool HasTutorialBeenShown(Levels::LevelPhase* levelPhase);
    bool IsVisible() const;
    // The stored key: phase object name + "/" + hint object name.
    std::string KeyFor(const Levels::LevelPhase* levelPhase) const;

protected:
    void OnCreate() override;

private:
    void Reveal();
    Engine::Animator* GetComponentInChildrenOrSelf() const;
    Engine::Routine DelayedShow(float tutorialDelay, float tutorialFade);

    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::Canvas> canvas;
    Engine::Ref<Engine::Animator> animator;
    Engine::RoutineHandle tutorialCoroutine;
};

}  // namespace Ombrix::Corvel::UI
