/*
 * Runs the digging step of a level, from showing the tool to the finished pit. Entering connects
 * the tool's events; each dig moves the progress bar and restarts the hints, and the tool's
 * completion starts a routine that finishes the area and then completes the phase. Exiting fills
 * the bar and uncovers the pit. Skipping takes a direct path to the dug state, and a reset stops
 * whatever is still running. The pool and the tool are required, while the bar and the hints are
 * optional.
 */
#include "Scripts/Digging/DiggingPhase.h"

#include <typeinfo>

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/TypeName.h"
#include "Engine/Routines/Awaitables.h"
#include "Kerno/BB/Blackboard.h"
#include "Corvel/UI/ProgressBar.h"
#include "Scripts/Digging/DiggingTool.h"
#include "Scripts/LidoroTutorialManager.h"
#include "Scripts/LidoroLevel.h"
#include "Scripts/MeshMorphing/ShapeMorpher.h"
#include "Scripts/Pool/PoolController.h"

ENGINE_CONTENT_TYPE(DiggingPhase) { type.Base<Ombrix::Corvel::Levels::LevelPhase>(); }

void DiggingPhase::InjectFromBB() {
    Ombrix::Kerno::BB::Blackboard* bb = GetBB();
    diggingTool = bb ? bb->Get<DiggingTool>() : nullptr;
    poolController = bb ? bb->Get<PoolController>() : nullptr;
    lidoroLevel = bb ? bb->Get<LidoroLevel>() : nullptr;
    // The bar and the hints are feedback: digging works without them.
    progressBar = bb ? bb->Get<Ombrix::Corvel::UI::ProgressBar>() : nullptr;
    tutorialManager = bb ? bb->Get<LidoroTutorialManager>() : nullptr;
}

bool DiggingPhase::ShouldSkipPhase() { return lidoroLevel != nullptr && lidoroLevel->SkippablePhases.Digging; }

// Looks only at siblings that come after this object under the same parent: a concrete phase
// placed before it does not count. The type is matched by its name as text, so renaming that class
// without changing the string here makes this return false.
bool DiggingPhase::HasConcretePhaseAhead() const {
    const Engine::SceneObject* self = GetSceneObject();
    const Engine::SceneObject* parent = self->GetParent();
    if (parent == nullptr) return false;
    bool after = false;
    for (std::size_t i = 0; i < parent->GetChildCount(); ++i) {
        const Engine::SceneObject* phase = parent->GetChild(i);
        if (phase == self) {
            after = true;
            continue;
        }
        if (!after) continue;
        for (const auto* c : phase->GetComponents<Ombrix::Corvel::Levels::BasePhase>()) {
            if (Engine::SimpleTypeName(typeid(*c)) == "ConcretePhase") return true;
        }
    }
    return false;
}

// Brings the pit to its dug state without entering the phase, so no listeners, bar or hints are
// involved. The tool needs its morphers before Skip can act on this pool.
void DiggingPhase::OnSkip() {
    PoolController* pool = poolController.Get();
    DiggingTool* tool = diggingTool.Get();
    if (pool == nullptr || tool == nullptr) {
        Engine::Log::Error(pool == nullptr ? "DiggingPhase found no PoolController on the blackboard."
                                           : "DiggingPhase found no DiggingTool on the blackboard.",
                           this);
        return;
    }
    tool->SetMorphers({pool->ShapeMorpher.Get()});
    tool->Skip();
    pool->SetPitTilesEnabled(true);
    // The concrete phase takes the cover off when it is entered; without one to come, the
    // finished pit would stay covered.
    if (!HasConcretePhaseAhead()) pool->SetTopEnabled(false);
}

void DiggingPhase::OnPhaseReset() {
    // A sweep still running belongs to a play that is over: it must neither dig a pit that is
    // about to go nor complete the phase in the next play.
    if (finishing.IsRunning()) StopRoutine(finishing);
    PoolController* pool = poolController.Get();
    if (pool != nullptr) {
        pool->SetOutlineEnabled(false);
        pool->HideDiggingTutorial();
    }
    // A fill animation left running would go on changing a bar that now belongs to no phase.
    if (progressFill.IsActive()) progressFill.Kill();
    if (Ombrix::Corvel::UI::ProgressBar* bar = progressBar.Get()) bar->Hide();
    if (DiggingTool* tool = diggingTool.Get()) {
        if (const DiggingToolSettings* settings = tool->Settings()) settings->DiggingCompletionHaptic().Stop();
        tool->Reset();
        tool->GetSceneObject()->SetActive(false);
    }
    RemoveToolListeners();
    if (LidoroTutorialManager* hints = tutorialManager.Get()) hints->HideDiggingTutorial();
}

// Returns without waiting for the digging; the phase ends later through CompletePhase.
Engine::Routine DiggingPhase::OnEnter() {
    PoolController* pool = poolController.Get();
    DiggingTool* tool = diggingTool.Get();
    if (pool == nullptr || tool == nullptr) {
        Engine::Log::Error(pool == nullptr ? "DiggingPhase found no PoolController on the blackboard; the phase is skipped."
                                           : "DiggingPhase found no DiggingTool on the blackboard; the phase is skipped.",
                           this);
        // Without a pool or tool no completion event could ever arrive, so the phase is completed
        // here to keep the level moving.
        CompletePhase();
        co_return;
    }
    pool->SetOutlineEnabled(true);
    pool->SetPitTilesEnabled(false);
    if (Ombrix::Corvel::UI::ProgressBar* bar = progressBar.Get()) {
        if (progressFill.IsActive()) progressFill.Kill();
        bar->ResetProgress();
        bar->Show();
    }
    tool->GetSceneObject()->SetActive(true);
    // Clearing first keeps a second entry from connecting the handlers twice, which would handle
    // each dig twice.
    RemoveToolListeners();
    tool->OnDig.AddListener([this] { HandleDig(); }, this);
    tool->OnComplete.AddListener([this] { HandleToolComplete(); }, this);
    ShapeMorpher* morpher = pool->ShapeMorpher.Get();
    tool->SetMorphers({morpher});
    pool->ShowDiggingTutorial();
    if (LidoroTutorialManager* hints = tutorialManager.Get()) hints->ShowDiggingTutorial(this);
    // A pit that cannot be morphed reads as dug: nothing to wait for.
    if (morpher == nullptr || !morpher->CanMorph()) {
        if (morpher == nullptr) Engine::Log::Error("DiggingPhase: the pool model has no ShapeMorpher; digging finishes at once.", this);
        // The tool's event is not needed for this: the same handler is called directly and takes
        // the normal path to completion.
        HandleToolComplete();
    }
    co_return;
}

void DiggingPhase::HandleDig() {
    PoolController* pool = poolController.Get();
    if (pool == nullptr) return;
    const DiggingTool* tool = diggingTool.Get();
    const DiggingToolSettings* settings = tool ? tool->Settings() : nullptr;
    Ombrix::Corvel::UI::ProgressBar* bar = progressBar.Get();
    if (bar != nullptr && settings != nullptr && settings->AutoCompletePercentage() > 0.0f && pool->ShapeMorpher.Get() != nullptr) {
        // 1 is the completion point.
        if (progressFill.IsActive()) progressFill.Kill();
        // Progress is scaled so that the bar is full at the completion threshold, not at a fully
        // dug pit. With a threshold of 80, a progress of 0.4 gives 0.4 * 100 / 80 = 0.5, and 0.8
        // gives 1. The check above keeps the divisor over zero.
        progressFill = bar->AnimateFill(pool->ShapeMorpher->GetProgress() * 100.0f / settings->AutoCompletePercentage());
    }
    // Restart the hints' delay: they come back only after the player pauses.
    pool->HideDiggingTutorial();
    pool->ShowDiggingTutorial();
    if (LidoroTutorialManager* hints = tutorialManager.Get()) {
        hints->HideDiggingTutorial();
        hints->ShowDiggingTutorial(this);
    }
}

// Reached from the tool's event or straight from OnEnter. The dig listener stays connected until
// the exit, so digs raised while the area is being finished still reach the bar.
void DiggingPhase::HandleToolComplete() {
    DiggingTool* tool = diggingTool.Get();
    if (tool != nullptr) {
        tool->OnComplete.RemoveListeners(this);
        tool->GetSceneObject()->SetActive(false);
    }
    if (PoolController* pool = poolController.Get()) pool->HideDiggingTutorial();
    if (LidoroTutorialManager* hints = tutorialManager.Get()) hints->HideDiggingTutorial();
    // The routine runs on the phase because the tool's object has just been switched off. The
    // check keeps a second call from starting another sweep and completing the phase twice.
    if (!finishing.IsRunning()) finishing = StartRoutine(WaitForCompletionCoroutine());
}

// Completion waits for the tool to finish the area. If the tool or pool has gone, the phase
// completes at once instead of hanging; a pool without a morpher passes an empty list.
Engine::Routine DiggingPhase::WaitForCompletionCoroutine() {
    DiggingTool* tool = diggingTool.Get();
    PoolController* pool = poolController.Get();
    if (tool != nullptr && pool != nullptr) {
        std::vector<Engine::Ref<ShapeMorpher>> shapes;
        if (pool->ShapeMorpher.Get() != nullptr) shapes.emplace_back(pool->ShapeMorpher.Get());
        co_await tool->FinishAreaCoroutine(std::move(shapes));
    }
    CompletePhase();
}

Engine::Routine DiggingPhase::OnExit() {
    RemoveToolListeners();
    if (Ombrix::Corvel::UI::ProgressBar* bar = progressBar.Get()) {
        // The running fill is stopped first so that two animations do not drive the bar at once.
        if (progressFill.IsActive()) progressFill.Kill();
        co_await bar->AnimateFillCoroutine(1.0f);
    }
    // Hidden again although completion already did so, because a dig event during the finish shows
    // the hints anew.
    if (LidoroTutorialManager* hints = tutorialManager.Get()) hints->HideDiggingTutorial();
    // The pool is fetched after the wait above, as it may have gone meanwhile. The cover therefore
    // comes off only once the bar is full.
    if (PoolController* pool = poolController.Get()) {
        pool->HideDiggingTutorial();
        pool->SetTopEnabled(false);
        pool->SetPitTilesEnabled(true);
    }
    co_return;
}

void DiggingPhase::RemoveToolListeners() {
    if (DiggingTool* tool = diggingTool.Get()) {
        tool->OnDig.RemoveListeners(this);
        tool->OnComplete.RemoveListeners(this);
    }
}

// The listeners capture this phase, so they must not outlive it on the tool.
void DiggingPhase::OnDestroy() { RemoveToolListeners(); }
