#pragma once
#include "Corvel/Levels/LevelPhase.h"
#include "Engine/Core/Ref.h"
#include "Engine/Tween/Tween.h"

class ConcreteTool;
class LidoroLevel;
class LidoroTutorialManager;
class PoolController;
namespace Ombrix::Corvel::UI {
class ProgressBar;
}

// The player pours concrete over the dug pit until the tool's coverage passes its share; on
// leaving, the fill turns floor and walls into finished concrete.
class ConcretePhase : public Ombrix::Corvel::Levels::LevelPhase {
public:
    void InjectFromBB() override;
    void OnLevelReset() override;
    bool ShouldSkipPhase() override;
    void OnSkip() override;
    void OnPhaseReset() override;
    Engine::Routine OnEnter() override;
    Engine::Routine OnExit() override;

    void AddListeners();
    void RemoveAllListeners();
    void OnComplete();
    void HandleConcretePut();

protected:
    void OnDestroy() override;

private:
    Engine::Ref<PoolController> poolController;
    Engine::Ref<ConcreteTool> concreteTool;
    Engine::Ref<Ombrix::Corvel::UI::ProgressBar> progressBar;
    Engine::Ref<LidoroTutorialManager> tutorial;
    const LidoroLevel* lidoroLevel = nullptr;
    Engine::Tween progressFill;
};
