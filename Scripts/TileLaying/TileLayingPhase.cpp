/*
 * Drives one tile-laying phase from entry to exit by connecting the screen's buttons and tile
 * selector with the laying tool. InjectFromBB must have run before OnEnter, which starts the tool
 * on the pool and subscribes the handlers. From then on events do the work: a picked tile becomes
 * the tool's paint, touches bring up the buttons, and a confirm leads to CompletePhase.
 * isResetShown and isConfirmShown remember which buttons were brought up, so the paths that hide
 * the buttons also clear both flags.
 */
#include "Scripts/TileLaying/TileLayingPhase.h"

#include "Corvel/Inventory/DisplayableInventoryItem.h"
#include "Corvel/UI/ConfirmCancelControls.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Routines/Awaitables.h"
#include "Kerno/BB/Blackboard.h"
#include "Kerno/ResourceableAssets/Resourceables.h"
#include "Kerno/UI/AutoDisposeMessage.h"
#include "Scripts/LidoroTutorialManager.h"
#include "Scripts/Pool/House.h"
#include "Scripts/Pool/PoolController.h"
#include "Scripts/Selectors/TileLayingScreen.h"
#include "Scripts/TileLaying/DecorationTileObject.h"
#include "Scripts/TileLaying/PaintController.h"
#include "Scripts/TileLaying/TileLayingTool.h"

using Ombrix::Corvel::UI::ConfirmCancelControls;
using Ombrix::Corvel::UI::DisplayableSelectorData;

ENGINE_CONTENT_TYPE(TileLayingPhase) {
    type.Base<Ombrix::Corvel::Levels::LevelPhase>().Method("OnConfirm", &TileLayingPhase::OnConfirm).Method("OnReset", &TileLayingPhase::OnReset);
}

namespace {

ConfirmCancelControls* ControlsOf(TileLayingScreen* screen) { return screen != nullptr ? screen->ConfirmCancelControls.Get() : nullptr; }

}  // namespace

// Without a blackboard the references become null rather than keeping old ones. OnEnter insists on
// tool, pool and screen; the tutorial manager may be missing, and its uses are guarded.
void TileLayingPhase::InjectFromBB() {
    Ombrix::Kerno::BB::Blackboard* bb = GetBB();
    tileLayingTool = bb ? bb->Get<TileLayingTool>() : nullptr;
    poolController = bb ? bb->Get<PoolController>() : nullptr;
    tileLayingScreen = bb ? bb->Get<TileLayingScreen>() : nullptr;
    tutorialManager = bb ? bb->Get<LidoroTutorialManager>() : nullptr;
    house = bb ? bb->Get<House>() : nullptr;
}

Engine::Routine TileLayingPhase::OnEnter() {
    isResetShown = isConfirmShown = false;
    StopConfirming();
    TileLayingTool* tool = tileLayingTool.Get();
    PoolController* pool = poolController.Get();
    TileLayingScreen* screen = tileLayingScreen.Get();
    if (tool == nullptr || pool == nullptr || screen == nullptr || screen->TileSelector.Get() == nullptr) {
        Engine::Log::Error(std::string("TileLayingPhase found no ") +
                               (tool == nullptr ? "TileLayingTool" : pool == nullptr ? "PoolController" : "TileLayingScreen with its TileSelector") +
                               " on the blackboard; the phase is skipped.",
                           this);
        // Completing instead of just returning lets the level go on when a part is missing.
        CompletePhase();
        co_return;
    }
    // The tool's object is activated before SetupPaintController, which hands the floor the canvas
    // made in the tool's OnCreate.
    tool->GetSceneObject()->SetActive(true);
    AddListeners();
    tool->SetupPaintController(pool->PaintController.Get());
    screen->TileSelector->StartRoutine(screen->TileSelector->SetupDataCoroutineForHouse(house.Get()));
    if (LidoroTutorialManager* hints = tutorialManager.Get()) hints->ShowTilingTutorial(this);
    co_return;
}

void TileLayingPhase::AddListeners() {
    // Removing first keeps one subscription per event; without it a second call would make one
    // click run its handler twice.
    RemoveAllListeners();
    TileLayingScreen* screen = tileLayingScreen.Get();
    if (ConfirmCancelControls* controls = ControlsOf(screen)) {
        // The second argument marks this phase as the owner, the key by which RemoveAllListeners
        // finds these lambdas again.
        if (Engine::Button* b = controls->ConfirmButton()) b->OnClick.AddListener([this] { OnConfirm(); }, this);
        if (Engine::Button* b = controls->ResetButton()) b->OnClick.AddListener([this] { OnReset(); }, this);
    }
    if (TileSelector* selector = screen != nullptr ? screen->TileSelector.Get() : nullptr) {
        selector->ItemSelected.AddListener([this](DisplayableSelectorData d) { OnTileSelected(d); }, this);
        selector->LockedItemSelected.AddListener([this](DisplayableSelectorData d) { OnLockedTileSelected(d); }, this);
    }
    TileLayingTool* tool = tileLayingTool.Get();
    if (auto* interaction = tool != nullptr ? tool->InteractionTool.Get() : nullptr) {
        interaction->OnStartInteraction.AddListener([this] { HandleStartInteract(); }, this);
        interaction->OnStopInteraction.AddListener([this] { HandleStopInteract(); }, this);
        interaction->OnInteract.AddListener([this] { ShowConfirm(); }, this);
    }
}

// Looks up each source anew and skips those that are gone, so it can run before anything was
// subscribed, twice in a row, or from OnDestroy.
void TileLayingPhase::RemoveAllListeners() {
    TileLayingScreen* screen = tileLayingScreen.Get();
    if (ConfirmCancelControls* controls = ControlsOf(screen)) {
        if (Engine::Button* b = controls->ConfirmButton()) b->OnClick.RemoveListeners(this);
        if (Engine::Button* b = controls->ResetButton()) b->OnClick.RemoveListeners(this);
    }
    if (TileSelector* selector = screen != nullptr ? screen->TileSelector.Get() : nullptr) {
        selector->ItemSelected.RemoveListeners(this);
        selector->LockedItemSelected.RemoveListeners(this);
    }
    TileLayingTool* tool = tileLayingTool.Get();
    if (auto* interaction = tool != nullptr ? tool->InteractionTool.Get() : nullptr) {
        interaction->OnStartInteraction.RemoveListeners(this);
        interaction->OnStopInteraction.RemoveListeners(this);
        interaction->OnInteract.RemoveListeners(this);
    }
}

void TileLayingPhase::HandleStartInteract() {
    ShowReset();
    if (LidoroTutorialManager* hints = tutorialManager.Get()) hints->HideTilingTutorial();
}

void TileLayingPhase::HandleStopInteract() {
    if (LidoroTutorialManager* hints = tutorialManager.Get()) hints->ShowTilingTutorial(this);
}

void TileLayingPhase::ShowReset() {
    // The flag keeps the show animation from starting again at each new touch.
    if (isResetShown) return;
    if (ConfirmCancelControls* controls = ControlsOf(tileLayingScreen.Get())) controls->StartRoutine(controls->ShowCoroutine(true, false));
    isResetShown = true;
}

void TileLayingPhase::ShowConfirm() {
    const TileLayingTool* tool = tileLayingTool.Get();
    // Runs at each interaction, so the cheap flag test comes first and the floor's bounds are
    // measured only while the confirm is still hidden.
    if (isConfirmShown || tool == nullptr || !tool->IsCompletionPercentageSatisfied()) return;
    if (ConfirmCancelControls* controls = ControlsOf(tileLayingScreen.Get())) controls->StartRoutine(controls->ShowCoroutine(false, true));
    isConfirmShown = true;
}

void TileLayingPhase::OnReset() {
    // Stopped before the floor is cleared: a confirm waiting out its delay would otherwise
    // complete the phase on an empty floor.
    StopConfirming();
    if (TileLayingTool* tool = tileLayingTool.Get()) tool->Reset();
    if (ConfirmCancelControls* controls = ControlsOf(tileLayingScreen.Get())) controls->StartRoutine(controls->HideCoroutine(true, true));
    isResetShown = isConfirmShown = false;
}

void TileLayingPhase::OnConfirm() {
    // A second click during the delay is ignored, and so is a call while the confirm is not
    // offered, since this method is also registered by name.
    if (confirming.IsRunning() || !isConfirmShown) return;
    confirming = StartRoutine(ConfirmCoroutine());
}

Engine::Routine TileLayingPhase::ConfirmCoroutine() {
    if (LidoroTutorialManager* hints = tutorialManager.Get()) hints->HideTilingTutorial();
    if (TileLayingTool* tool = tileLayingTool.Get()) tool->PaintFullPool();
    // The finished pool stays in view for this time; until it is over, OnReset, OnExit or
    // OnPhaseReset can still stop the routine, and no completion follows.
    co_await Engine::WaitForSeconds(1.5);
    CompletePhase();
}

void TileLayingPhase::StopConfirming() {
    if (confirming.IsRunning()) StopRoutine(confirming);
}

void TileLayingPhase::OnTileSelected(const DisplayableSelectorData& item) {
    // An item that is not an address asset gives null here and ends in the same error branch as a
    // failed load, leaving the brush and chosenTile as they were.
    auto address = std::dynamic_pointer_cast<Ombrix::Kerno::ResourceableAssets::ResourceableAddressAsset>(item.Item);
    std::shared_ptr<DecorationTileObject> tile =
        address ? Ombrix::Kerno::ResourceableAssets::Resourceables::Load<DecorationTileObject>(
                      Ombrix::Kerno::ResourceableAssets::ResourceAddress(address))
                : nullptr;
    if (tile == nullptr || tile->TileTexture == nullptr) {
        Engine::Log::Error("TileLayingPhase: tile item " + item.Name() +
                               (tile == nullptr ? " does not load a DecorationTileObject" : " loads a DecorationTileObject without a TileTexture") +
                               "; the previous tile stays",
                           this);
        return;
    }
    chosenTile = tile;
    if (TileLayingTool* tool = tileLayingTool.Get()) tool->SetPaint(tile->TileTexture.get());
}

void TileLayingPhase::OnLockedTileSelected(const DisplayableSelectorData&) {
    if (auto* message = Ombrix::Kerno::UI::AutoDisposeMessage::Instance()) message->Show(kTileLocked);
}

Engine::Routine TileLayingPhase::OnExit() {
    // Listeners go first, so a click or touch while the buttons hide and the selector empties no
    // longer reaches the phase.
    RemoveAllListeners();
    StopConfirming();
    TileLayingScreen* screen = tileLayingScreen.Get();
    if (ConfirmCancelControls* controls = ControlsOf(screen)) controls->StartRoutine(controls->HideCoroutine(true, true));
    isResetShown = isConfirmShown = false;
    if (TileLayingTool* tool = tileLayingTool.Get()) tool->GetSceneObject()->SetActive(false);
    // Awaited last, so the exit is over when the selector has been emptied.
    if (TileSelector* selector = screen != nullptr ? screen->TileSelector.Get() : nullptr) co_await selector->ClearDataCoroutine();
}

// Does the leaving of OnExit without waiting: the buttons vanish at once and the selector is reset
// in a plain call. Unlike OnExit it also wipes the laid tiles and hides the tutorial.
void TileLayingPhase::OnPhaseReset() {
    RemoveAllListeners();
    StopConfirming();
    TileLayingScreen* screen = tileLayingScreen.Get();
    if (ConfirmCancelControls* controls = ControlsOf(screen)) controls->InstantHide(true, true);
    if (TileSelector* selector = screen != nullptr ? screen->TileSelector.Get() : nullptr) selector->ResetSelector();
    if (TileLayingTool* tool = tileLayingTool.Get()) {
        tool->Reset();
        tool->GetSceneObject()->SetActive(false);
    }
    isResetShown = isConfirmShown = false;
    if (LidoroTutorialManager* hints = tutorialManager.Get()) hints->HideTilingTutorial();
}
