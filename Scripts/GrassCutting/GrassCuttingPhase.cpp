/*
 * Runs the mowing phase by joining the tool, the lawn, the progress bar and the tutorial hint,
 * which all come from the blackboard. Entering resets the tool, gives it the lawn and listens to
 * two of its events. The patch event moves the bar and restarts the hint; the completion event
 * cuts the rest, plays the particles and completes the phase. Leaving hides the lawn and fills the
 * bar. The tool and the lawn are required, while the bar and the hint may be missing.
 */
#include "Scripts/GrassCutting/GrassCuttingPhase.h"

#include "Corvel/UI/ProgressBar.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Kerno/BB/Blackboard.h"
#include "Scripts/GrassCutting/Grass.h"
#include "Scripts/GrassCutting/GrassTool.h"
#include "Scripts/GrassCutting/GrassToolTexturePainting.h"
#include "Scripts/LidoroLevel.h"
#include "Scripts/LidoroTutorialManager.h"

ENGINE_CONTENT_TYPE(GrassCuttingPhase) { type.Base<Ombrix::Corvel::Levels::LevelPhase>(); }

// Without a blackboard all references end up null, and OnEnter then logs an error and completes
// the phase.
void GrassCuttingPhase::InjectFromBB() {
    Ombrix::Kerno::BB::Blackboard* bb = GetBB();
    grassTool = bb ? bb->Get<GrassTool>() : nullptr;
    grass = bb ? bb->Get<::Grass>() : nullptr;
    progressBar = bb ? bb->Get<Ombrix::Corvel::UI::ProgressBar>() : nullptr;
    tutorial = bb ? bb->Get<LidoroTutorialManager>() : nullptr;
    lidoroLevel = bb ? bb->Get<LidoroLevel>() : nullptr;
}

// Without a level the phase is played.
bool GrassCuttingPhase::ShouldSkipPhase() { return lidoroLevel != nullptr && lidoroLevel->SkippablePhases.GrassCutting; }

void GrassCuttingPhase::OnSkip() {
    if (::Grass* g = grass.Get()) g->GetSceneObject()->SetActive(false);
}

void GrassCuttingPhase::SetObjectsActive(bool active) {
    if (Ombrix::Corvel::UI::ProgressBar* bar = progressBar.Get()) {
        if (active) bar->Show();
        else bar->Hide();
    }
    if (::Grass* g = grass.Get()) g->GetSceneObject()->SetActive(active);
    if (GrassTool* tool = grassTool.Get()) tool->GetSceneObject()->SetActive(active);
}

void GrassCuttingPhase::OnPhaseReset() {
    if (progressFill.IsActive()) progressFill.Kill();
    SetObjectsActive(false);
    RemoveToolListeners();
    if (LidoroTutorialManager* hints = tutorial.Get()) hints->HideGrassCuttingTutorial();
}

Engine::Routine GrassCuttingPhase::OnEnter() {
    GrassTool* tool = grassTool.Get();
    ::Grass* g = grass.Get();
    if (tool == nullptr || g == nullptr) {
        Engine::Log::Error(tool == nullptr ? "GrassCuttingPhase found no GrassTool on the blackboard; the phase is skipped."
                                           : "GrassCuttingPhase found no Grass on the blackboard; the phase is skipped.",
                           this);
        // With no tool or no lawn there is nothing to mow, and waiting for OnComplete could hold
        // the level here for good.
        CompletePhase();
        co_return;
    }
    if (Ombrix::Corvel::UI::ProgressBar* bar = progressBar.Get()) {
        if (progressFill.IsActive()) progressFill.Kill();
        bar->ResetProgress();
    }
    SetObjectsActive(true);
    tool->Reset();
    tool->SetGrass(g);
    // Clears listeners left from an earlier entry; otherwise one event would run its handler
    // twice.
    RemoveToolListeners();
    tool->OnCompletePatch.AddListener([this] { HandleCompletePatch(); }, this);
    tool->OnComplete.AddListener([this] { HandleCompleteTool(); }, this);
    if (LidoroTutorialManager* hints = tutorial.Get()) hints->ShowGrassCuttingTutorial(this);
    co_return;
}

void GrassCuttingPhase::HandleCompletePatch() {
    const GrassTool* tool = grassTool.Get();
    const GrassToolTexturePainting* painting = tool ? tool->Painting() : nullptr;
    Ombrix::Corvel::UI::ProgressBar* bar = progressBar.Get();
    if (bar != nullptr && painting != nullptr) {
        const float full = tool->Settings()->autoCompletePercentage;
        // The event comes before the new cell is counted: the bar shows the share without it.
        const float p = painting->GetCompletionPercentage();
        // The old fill is stopped first, so that two tweens do not drive the bar at once.
        if (progressFill.IsActive()) progressFill.Kill();
        // The bar is full at the auto-complete threshold, not when the whole lawn is cut: a share
        // of 0.45 with a threshold of 0.9 fills it to 0.5. The test also avoids dividing by zero.
        if (full > 0.0f) progressFill = bar->AnimateFill(p / full);
    }
    // Restart the hint's delay: it comes back only after the player pauses.
    if (LidoroTutorialManager* hints = tutorial.Get()) {
        hints->HideGrassCuttingTutorial();
        hints->ShowGrassCuttingTutorial(this);
    }
}

void GrassCuttingPhase::HandleCompleteTool() {
    GrassTool* tool = grassTool.Get();
    if (tool != nullptr) {
        // The tool raises OnComplete on every update while the share is over the threshold.
        // Without this removal a further update could complete the phase a second time.
        tool->OnComplete.RemoveListeners(this);
        tool->Complete();
        // The mower is done: it must not follow the finger while the phase exits.
        tool->GetSceneObject()->SetActive(false);
    }
    if (::Grass* g = grass.Get()) g->PlayCompleteParticles();
    if (LidoroTutorialManager* hints = tutorial.Get()) hints->HideGrassCuttingTutorial();
    CompletePhase();
}

Engine::Routine GrassCuttingPhase::OnExit() {
    RemoveToolListeners();
    if (::Grass* g = grass.Get()) g->GetSceneObject()->SetActive(false);
    if (Ombrix::Corvel::UI::ProgressBar* bar = progressBar.Get()) {
        if (progressFill.IsActive()) progressFill.Kill();
        // The bar can still be short of full, because the last patch event showed the share before
        // its cell was counted. The exit waits here for the final fill.
        co_await bar->AnimateFillCoroutine(1.0f);
    }
}

void GrassCuttingPhase::RemoveToolListeners() {
    if (GrassTool* tool = grassTool.Get()) {
        tool->OnCompletePatch.RemoveListeners(this);
        tool->OnComplete.RemoveListeners(this);
    }
}

// The listeners capture this phase, so they must not outlive it.
void GrassCuttingPhase::OnDestroy() { RemoveToolListeners(); }
