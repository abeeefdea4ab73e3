#pragma once
#include "Corvel/Levels/LevelPhase.h"
#include "Engine/Core/Ref.h"
#include "Engine/Tween/Tween.h"

class Grass;
class GrassTool;
class LidoroLevel;
class LidoroTutorialManager;
namespace Ombrix::Corvel::UI {
class ProgressBar;
}

// The player mows the lawn until the share of cut cells reaches the tool's completion
// percentage; then the rest is cut at once, the finishing particles play and the phase ends.
class GrassCuttingPhase : public Ombrix::Corvel::Levels::LevelPhase {
public:
    void InjectFromBB() override;
    bool ShouldSkipPhase() override;
    void OnSkip() override;
    void OnPhaseReset() override;
    Engine::Routine OnEnter() override;
    Engine::Routine OnExit() override;

    void HandleCompletePatch();
    void HandleCompleteTool();

protected:
    void OnDestroy() override;

private:
    void RemoveToolListeners();
    void SetObjectsActive(bool active);

    Engine::Ref<GrassTool> grassTool;
    Engine::Ref<::Grass> grass;
    Engine::Ref<Ombrix::Corvel::UI::ProgressBar> progressBar;
    Engine::Ref<LidoroTutorialManager> tutorial;
    const LidoroLevel* lidoroLevel = nullptr;
    Engine::Tween progressFill;
};
