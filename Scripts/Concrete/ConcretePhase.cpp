/*
 * Runs the pouring step of a level. InjectFromBB collects the references, OnEnter uncovers the
 * pit, enables the tool and starts listening, and the phase then lasts until the tool reports
 * completion. Each pour moves the progress bar; OnExit fills the bar and waits for the tool's
 * closing animation. A skipped phase applies the finished look directly.
 */
#include "Scripts/Concrete/ConcretePhase.h"

#include "Corvel/UI/ProgressBar.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Log.h"
#include "Kerno/BB/Blackboard.h"
#include "Scripts/Concrete/ConcreteController.h"
#include "Scripts/Concrete/ConcreteTool.h"
#include "Scripts/LidoroLevel.h"
#include "Scripts/LidoroTutorialManager.h"
#include "Scripts/Pool/PoolController.h"

ENGINE_CONTENT_TYPE(ConcretePhase) { type.Base<Ombrix::Corvel::Levels::LevelPhase>(); }

// Without a blackboard every reference becomes null. Nothing is reported here; OnEnter and OnSkip
// log a missing pool or tool, and the other references are tested where they are used.
void ConcretePhase::InjectFromBB() {
    Ombrix::Kerno::BB::Blackboard* bb = GetBB();
    poolController = bb ? bb->Get<PoolController>() : nullptr;
    concreteTool = bb ? bb->Get<ConcreteTool>() : nullptr;
    progressBar = bb ? bb->Get<Ombrix::Corvel::UI::ProgressBar>() : nullptr;
    tutorial = bb ? bb->Get<LidoroTutorialManager>() : nullptr;
    lidoroLevel = bb ? bb->Get<LidoroLevel>() : nullptr;
}

void ConcretePhase::OnLevelReset() {
    if (ConcreteTool* tool = concreteTool.Get()) tool->Restart();
}

bool ConcretePhase::ShouldSkipPhase() { return lidoroLevel != nullptr && lidoroLevel->SkippablePhases.Concrete; }

void ConcretePhase::OnSkip() {
    PoolController* pool = poolController.Get();
    ConcreteTool* tool = concreteTool.Get();
    if (pool == nullptr || tool == nullptr) {
        Engine::Log::Error(pool == nullptr ? "ConcretePhase found no PoolController on the blackboard." : "ConcretePhase found no ConcreteTool on the blackboard.", this);
        return;
    }
    // The controller has to be set before the skip: Skip puts the finished textures on it, while
    // setting it afterwards would bring the pouring look back.
    tool->SetConcreteController(pool->ConcreteController.Get());
    tool->Skip();
    // With digging skipped as well nothing else takes the cover off the finished pool.
    if (lidoroLevel != nullptr && lidoroLevel->SkippablePhases.Digging) pool->SetTopEnabled(false);
}

void ConcretePhase::OnPhaseReset() {
    // The running fill is stopped first so that it doesn't go on moving a hidden bar.
    if (progressFill.IsActive()) progressFill.Kill();
    if (Ombrix::Corvel::UI::ProgressBar* bar = progressBar.Get()) bar->Hide();
    RemoveAllListeners();
    if (ConcreteTool* tool = concreteTool.Get()) tool->SetEnabled(false);
    if (LidoroTutorialManager* hints = tutorial.Get()) hints->HideConcretePouringTutorial();
}

Engine::Routine ConcretePhase::OnEnter() {
    PoolController* pool = poolController.Get();
    ConcreteTool* tool = concreteTool.Get();
    if (pool == nullptr || tool == nullptr) {
        Engine::Log::Error(pool == nullptr ? "ConcretePhase found no PoolController on the blackboard; the phase is skipped."
                                           : "ConcretePhase found no ConcreteTool on the blackboard; the phase is skipped.",
                           this);
        // Completing at once lets the level go on instead of waiting for a pour that can't happen.
        CompletePhase();
        co_return;
    }
    if (Ombrix::Corvel::UI::ProgressBar* bar = progressBar.Get()) {
        // A fill left from before would overwrite the reset progress.
        if (progressFill.IsActive()) progressFill.Kill();
        bar->ResetProgress();
        bar->Show();
    }
    pool->SetTopEnabled(false);
    tool->SetEnabled(true);
    tool->SetConcreteController(pool->ConcreteController.Get());
    AddListeners();
    if (LidoroTutorialManager* hints = tutorial.Get()) hints->ShowConcretePouringTutorial(this);
    // Entering ends here, but the phase stays open until OnComplete is called through the tool's
    // event.
    co_return;
}

void ConcretePhase::HandleConcretePut() {
    const ConcreteTool* tool = concreteTool.Get();
    Ombrix::Corvel::UI::ProgressBar* bar = progressBar.Get();
    if (tool != nullptr && bar != nullptr && tool->AutoCompleteProgress > 0.0f) {
        if (progressFill.IsActive()) progressFill.Kill();
        // Scaled so that the bar is full at the completion share, not at full coverage: 0.4
        // covered with a share of 0.8 shows 0.5. The check above keeps a share of 0 out of the
        // division.
        progressFill = bar->AnimateFill(tool->GetProgress() / tool->AutoCompleteProgress);
    }
    // The hint comes back only after the player pauses.
    if (LidoroTutorialManager* hints = tutorial.Get()) {
        hints->HideConcretePouringTutorial();
        hints->ShowConcretePouringTutorial(this);
    }
}

void ConcretePhase::OnComplete() { CompletePhase(); }

Engine::Routine ConcretePhase::OnExit() {
    if (Ombrix::Corvel::UI::ProgressBar* bar = progressBar.Get()) {
        if (progressFill.IsActive()) progressFill.Kill();
        co_await bar->AnimateFillCoroutine(1.0f);
    }
    RemoveAllListeners();
    if (LidoroTutorialManager* hints = tutorial.Get()) hints->HideConcretePouringTutorial();
    // Awaited so that leaving the phase lasts until the fill has ended and the final textures are
    // on.
    if (ConcreteTool* tool = concreteTool.Get()) co_await tool->Finish();
}

void ConcretePhase::AddListeners() {
    // Removing first keeps a repeated call from subscribing twice, which would handle each pour
    // two times.
    RemoveAllListeners();
    if (ConcreteTool* tool = concreteTool.Get()) {
        tool->OnConcretePut.AddListener([this] { HandleConcretePut(); }, this);
        tool->OnComplete.AddListener([this] { OnComplete(); }, this);
    }
}

void ConcretePhase::RemoveAllListeners() {
    if (ConcreteTool* tool = concreteTool.Get()) {
        tool->OnConcretePut.RemoveListeners(this);
        tool->OnComplete.RemoveListeners(this);
    }
}

// The listeners capture this, so they must not outlive the phase.
void ConcretePhase::OnDestroy() { RemoveAllListeners(); }
