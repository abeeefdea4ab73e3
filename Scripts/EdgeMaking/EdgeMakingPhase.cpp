/*
 * Runs the level step in which an edge style is chosen. OnEnter wires the listeners and fills the
 * selector; a choice loads its style, which the controller hands to the stones, and OnConfirm
 * completes the phase. OnSkip picks a style by itself, and OnEnter falls back on it when the
 * selector or the controller is absent. InjectFromBB has to run before OnEnter, since it fills the
 * references the other methods use. Listeners are dropped on exit, reset and destruction.
 */
#include "Scripts/EdgeMaking/EdgeMakingPhase.h"

#include "Corvel/Inventory/InventoryItemCollection.h"
#include "Corvel/UI/ConfirmCancelControls.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Log.h"
#include "Kerno/BB/Blackboard.h"
#include "Kerno/ResourceableAssets/Resourceables.h"
#include "Kerno/UI/AutoDisposeMessage.h"
#include "Scripts/EdgeMaking/EdgeMakingController.h"
#include "Scripts/EdgeMaking/EdgeMakingTilesProperties.h"
#include "Scripts/LidoroInventory.h"
#include "Scripts/LidoroTutorialManager.h"
#include "Scripts/Pool/House.h"
#include "Scripts/Pool/HouseController.h"
#include "Scripts/Selectors/EdgeMakingScreen.h"
#include "Scripts/Selectors/EdgeMakingSelector.h"
#include "Scripts/Selectors/SelectorDataLists.h"

using Ombrix::Corvel::UI::ConfirmCancelControls;
using Ombrix::Corvel::UI::DisplayableSelectorData;
namespace RA = Ombrix::Kerno::ResourceableAssets;

ENGINE_CONTENT_TYPE(EdgeMakingPhase) {
    type.Base<Ombrix::Corvel::Levels::LevelPhase>().Method("OnConfirm", &EdgeMakingPhase::OnConfirm);
}

namespace {

ConfirmCancelControls* ControlsOf(EdgeMakingScreen* screen) { return screen != nullptr ? screen->ConfirmCancelControls.Get() : nullptr; }
EdgeMakingSelector* SelectorOf(EdgeMakingScreen* screen) { return screen != nullptr ? screen->EdgeMakingSelector.Get() : nullptr; }
EdgeMakingController* ControllerOf(HouseController* house) { return house != nullptr ? house->EdgeMakingController.Get() : nullptr; }

}  // namespace

// With no blackboard all four references become null, which OnEnter then treats as a phase to
// skip.
void EdgeMakingPhase::InjectFromBB() {
    Ombrix::Kerno::BB::Blackboard* bb = GetBB();
    house = bb ? bb->Get<House>() : nullptr;
    houseController = bb ? bb->Get<HouseController>() : nullptr;
    edgeMakingScreen = bb ? bb->Get<EdgeMakingScreen>() : nullptr;
    tutorialManager = bb ? bb->Get<LidoroTutorialManager>() : nullptr;
}

Engine::Routine EdgeMakingPhase::OnEnter() {
    confirmed = false;
    EdgeMakingScreen* screen = edgeMakingScreen.Get();
    EdgeMakingSelector* selector = SelectorOf(screen);
    // The phase cannot be played without both objects, so it finishes itself. If both are absent,
    // the message names just the screen.
    if (selector == nullptr || ControllerOf(houseController.Get()) == nullptr) {
        Engine::Log::Error(std::string("EdgeMakingPhase found no ") +
                               (selector == nullptr ? "EdgeMakingScreen with its EdgeMakingSelector" : "HouseController with its EdgeMakingController") +
                               " on the blackboard; the phase is skipped.",
                           this);
        // OnSkip applies a style and raises OnPhaseCompleted but does not complete the phase, so
        // CompletePhase has to follow.
        OnSkip();
        CompletePhase();
        co_return;
    }
    AddListeners();
    // The routines started here are not awaited, so entering can end while the controls and the
    // selector are still at work.
    if (ConfirmCancelControls* controls = ControlsOf(screen)) controls->StartRoutine(controls->ShowCoroutine(false, false));
    selector->StartRoutine(selector->SetupDataCoroutineForHouse(house.Get()));
    if (LidoroTutorialManager* hints = tutorialManager.Get()) hints->ShowEdgeTilingTutorial(this);
    co_return;
}

Engine::Routine EdgeMakingPhase::OnExit() {
    RemoveAllListeners();
    EdgeMakingScreen* screen = edgeMakingScreen.Get();
    // The controls hide in a routine of their own, while the exit waits for the selector to clear
    // its data.
    if (ConfirmCancelControls* controls = ControlsOf(screen)) controls->StartRoutine(controls->HideCoroutine(true, true));
    if (EdgeMakingSelector* selector = SelectorOf(screen)) co_await selector->ClearDataCoroutine();
}

// Reset is no routine and cannot wait, so it uses the immediate hide and reset calls. Clearing
// initialSelectionMade makes the next choice count as the first again and blocks OnConfirm until
// then. chosenStyle is kept.
void EdgeMakingPhase::OnPhaseReset() {
    RemoveAllListeners();
    EdgeMakingScreen* screen = edgeMakingScreen.Get();
    if (ConfirmCancelControls* controls = ControlsOf(screen)) controls->InstantHide(true, true);
    if (EdgeMakingSelector* selector = SelectorOf(screen)) selector->ResetSelector();
    initialSelectionMade = false;
    confirmed = false;
    if (LidoroTutorialManager* hints = tutorialManager.Get()) hints->HideEdgeTilingTutorial();
}

void EdgeMakingPhase::OnSkip() {
    std::shared_ptr<EdgeMakingTilesProperties> style = FirstOwnedStyle(this);
    if (style != nullptr && style->Material != nullptr) {
        chosenStyle = style;
        if (EdgeMakingController* controller = ControllerOf(houseController.Get())) {
            controller->SetEdgeTiles(style.get());
        } else {
            // Without a controller the style still goes out through the static event, but
            // OnEdgeTilesPlaced, which belongs to a controller instance, is not raised.
            EdgeMakingController::OnSetEdgeTiles.Invoke(style.get());
        }
    }
    OnPhaseCompleted.Invoke();
}

void EdgeMakingPhase::AddListeners() {
    // Removing first means that entering again does not leave two handlers on one event.
    RemoveAllListeners();
    EdgeMakingScreen* screen = edgeMakingScreen.Get();
    if (EdgeMakingSelector* selector = SelectorOf(screen)) {
        selector->ItemSelected.AddListener([this](DisplayableSelectorData d) { OnEdgeTilesSelected(d); }, this);
        selector->LockedItemSelected.AddListener([this](DisplayableSelectorData d) { OnLockedEdgeTilesSelected(d); }, this);
    }
    if (ConfirmCancelControls* controls = ControlsOf(screen)) {
        if (Engine::Button* b = controls->ConfirmButton()) b->OnClick.AddListener([this] { OnConfirm(); }, this);
    }
    if (EdgeMakingController* controller = ControllerOf(houseController.Get())) {
        controller->OnEdgeTilesPlaced.AddListener([this] { OnEdgeTilesPlaced(); }, this);
    }
}

// The handlers capture this, so they must not outlive the phase. Removal goes by owner, which is
// why no listener ids are kept.
void EdgeMakingPhase::RemoveAllListeners() {
    EdgeMakingScreen* screen = edgeMakingScreen.Get();
    if (EdgeMakingSelector* selector = SelectorOf(screen)) {
        selector->ItemSelected.RemoveListeners(this);
        selector->LockedItemSelected.RemoveListeners(this);
    }
    if (ConfirmCancelControls* controls = ControlsOf(screen)) {
        if (Engine::Button* b = controls->ConfirmButton()) b->OnClick.RemoveListeners(this);
    }
    if (EdgeMakingController* controller = ControllerOf(houseController.Get())) controller->OnEdgeTilesPlaced.RemoveListeners(this);
}

std::shared_ptr<EdgeMakingTilesProperties> EdgeMakingPhase::LoadStyle(const DisplayableSelectorData& item, const Engine::Object* context) {
    // An item of another type gives a null cast and ends in the same error as a failed load.
    auto address = std::dynamic_pointer_cast<RA::ResourceableAddressAsset>(item.Item);
    std::shared_ptr<EdgeMakingTilesProperties> style = address ? RA::Resourceables::Load<EdgeMakingTilesProperties>(RA::ResourceAddress(address)) : nullptr;
    if (style == nullptr || style->Material == nullptr) {
        Engine::Log::Error("EdgeMakingPhase: edge item " + item.Name() +
                               (style == nullptr ? " does not load an EdgeMakingTilesProperties" : " loads an EdgeMakingTilesProperties without a Material") +
                               "; the previous style stays",
                           context);
        return nullptr;
    }
    return style;
}

std::shared_ptr<EdgeMakingTilesProperties> EdgeMakingPhase::FirstOwnedStyle(const Engine::Object* context) {
    auto* collection = SelectorDataLists::FindCollection(EdgeMakingSelector::kCollection, context);
    if (collection == nullptr) return nullptr;
    for (const DisplayableSelectorData& data : SelectorDataLists::InCollectionOrder(*collection)) {
        // Locked items are passed over; a style that fails to load logs its error and the search
        // goes on.
        if (data.LockType() != Ombrix::Corvel::UI::SelectorLockType::None) continue;
        if (auto style = LoadStyle(data, context)) return style;
    }
    return nullptr;
}

void EdgeMakingPhase::OnEdgeTilesSelected(const DisplayableSelectorData& item) {
    std::shared_ptr<EdgeMakingTilesProperties> style = LoadStyle(item, this);
    if (style == nullptr) return;
    // Listeners receive a bare pointer, so the phase itself holds on to the style. A failed load
    // has returned by now, leaving the earlier choice in place.
    chosenStyle = style;
    if (EdgeMakingController* controller = ControllerOf(houseController.Get())) controller->SetEdgeTiles(style.get());
    if (!initialSelectionMade) {
        // Just the first choice brings in the confirm button; later ones change the style alone.
        initialSelectionMade = true;
        if (ConfirmCancelControls* controls = ControlsOf(edgeMakingScreen.Get())) controls->StartRoutine(controls->ShowCoroutine(false, true));
    }
}

void EdgeMakingPhase::OnLockedEdgeTilesSelected(const DisplayableSelectorData&) {
    if (auto* message = Ombrix::Kerno::UI::AutoDisposeMessage::Instance()) message->Show(kLocked);
}

void EdgeMakingPhase::OnConfirm() {
    // One confirm per entry, and only once a style lies on the rim: a second one would complete
    // whatever phase is current by then.
    if (confirmed || !initialSelectionMade) return;
    // Set before the event goes out, so a listener that calls OnConfirm again is stopped by the
    // guard.
    confirmed = true;
    OnPhaseCompleted.Invoke();
    CompletePhase();
}

// The controller raises this once the style has been sent to the stones, so the first successful
// choice puts the hint away.
void EdgeMakingPhase::OnEdgeTilesPlaced() {
    if (LidoroTutorialManager* hints = tutorialManager.Get()) hints->HideEdgeTilingTutorial();
}
