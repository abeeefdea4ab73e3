#pragma once
#include "Corvel/Levels/LevelPhase.h"
#include "Engine/Core/Ref.h"
#include "Engine/Routines/RoutineHandle.h"
#include "Engine/Tween/Tween.h"

class DiggingTool;
class LidoroLevel;
class LidoroTutorialManager;
class PoolController;
namespace Ombrix::Corvel::UI {
class ProgressBar;
}

// The player digs the pit with the shovel until the mean dig progress reaches the tool's
// completion percentage; a sweep then digs out the rest and the phase completes.
class DiggingPhase : public Ombrix::Corvel::Levels::LevelPhase {
public:
    void InjectFromBB() override;
    bool ShouldSkipPhase() override;
    void OnSkip() override;
    void OnPhaseReset() override;
    Engine::Routine OnEnter() override;
    Engine::Routine OnExit() override;

    void HandleDig();
    void HandleToolComplete();
    Engine::Routine WaitForCompletionCoroutine();

    bool IsFinishing() const { return finishing.IsRunning(); }

protected:
    void OnDestroy() override;

private:
    void RemoveToolListeners();
    // Whether a later phase of this level is the concrete phase, which takes the cover off.
    bool HasConcretePhaseAhead() const;

    Engine::Ref<DiggingTool> diggingTool;
    Engine::Ref<PoolController> poolController;
    Engine::Ref<Ombrix::Corvel::UI::ProgressBar> progressBar;
    Engine::Ref<LidoroTutorialManager> tutorialManager;
    const LidoroLevel* lidoroLevel = nullptr;
    Engine::Tween progressFill;
    Engine::RoutineHandle finishing;
};
