/*
 * Runs the level phase in which the player places and erases decorations, by joining the tabs, the
 * tool and the confirm and reset buttons. InjectFromBB fetches these parts, OnEnter starts them
 * and subscribes, and from then on events drive the phase: a selection goes from the tabs to the
 * tool, and a placement or erasure comes back from the tool to refresh the tabs and move the
 * count. The count, or tabs with nothing left to offer, brings up the confirm button, and
 * OnConfirm completes the phase. OnExit and OnPhaseReset both unsubscribe before they clean up.
 */
#include "Scripts/Decoration/DecorationPhase.h"

#include "Corvel/UI/ConfirmCancelControls.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Kerno/BB/Blackboard.h"
#include "Kerno/ResourceableAssets/Resourceables.h"
#include "Kerno/UI/AutoDisposeMessage.h"
#include "Scripts/Decoration/Decoration.h"
#include "Scripts/Decoration/DecorationTargetGroup.h"
#include "Scripts/Decoration/DecorationTool.h"
#include "Scripts/Decoration/DecorationsController.h"
#include "Scripts/LidoroLevel.h"
#include "Scripts/LidoroTutorialManager.h"
#include "Scripts/Pool/House.h"
#include "Scripts/Pool/HouseController.h"
#include "Scripts/Selectors/DecorationScreen.h"

using Ombrix::Corvel::UI::ConfirmCancelControls;
using Ombrix::Corvel::UI::DisplayableSelectorData;

ENGINE_CONTENT_TYPE(DecorationPhase) {
    type.Base<Ombrix::Corvel::Levels::LevelPhase>()
        .Method("OnConfirm", &DecorationPhase::OnConfirm)
        .Method("OnReset", &DecorationPhase::OnReset);
}

namespace {

// This and TabsOf fold a missing screen and a missing part of it into one null, so callers test
// once.
ConfirmCancelControls* ControlsOf(DecorationScreen* screen) { return screen != nullptr ? screen->ConfirmCancelControls.Get() : nullptr; }
DecorationTabs* TabsOf(DecorationScreen* screen) { return screen != nullptr ? screen->DecorationTabs.Get() : nullptr; }

}  // namespace

// Without a blackboard every reference becomes null, so none is left from an earlier level.
// OnEnter decides which ones the phase cannot do without.
void DecorationPhase::InjectFromBB() {
    Ombrix::Kerno::BB::Blackboard* bb = GetBB();
    house = bb ? bb->Get<House>() : nullptr;
    houseController = bb ? bb->Get<HouseController>() : nullptr;
    decorationScreen = bb ? bb->Get<DecorationScreen>() : nullptr;
    decorationTool = bb ? bb->Get<DecorationTool>() : nullptr;
    decorationTargetGroup = bb ? bb->Get<DecorationTargetGroup>() : nullptr;
    lidoroLevel = bb ? bb->Get<LidoroLevel>() : nullptr;
    tutorialManager = bb ? bb->Get<LidoroTutorialManager>() : nullptr;
}

bool DecorationPhase::ShouldSkipPhase() { return lidoroLevel != nullptr && lidoroLevel->SkippablePhases.Decorations; }

Engine::Routine DecorationPhase::OnEnter() {
    decorationsPlaced = 0;
    confirmShown = false;
    DecorationTool* tool = decorationTool.Get();
    DecorationScreen* screen = decorationScreen.Get();
    HouseController* model = houseController.Get();
    DecorationsController* decorations = model != nullptr ? model->DecorationsController.Get() : nullptr;
    if (tool == nullptr || TabsOf(screen) == nullptr || decorations == nullptr) {
        Engine::Log::Error(std::string("DecorationPhase found no ") +
                               (tool == nullptr ? "DecorationTool" : TabsOf(screen) == nullptr ? "DecorationScreen with its DecorationTabs"
                                                                                               : "house with a DecorationsController") +
                               " on the blackboard; the phase is skipped.",
                           this);
        // Completing at once lets the level go on. No listener has been added and `entered` has
        // not been set by this point.
        CompletePhase();
        co_return;
    }
    entered = true;
    decorations->SetTargetGroup(decorationTargetGroup.Get());
    tool->GetSceneObject()->SetActive(true);
    tool->SetEnabled(true);
    AddListeners();
    tool->SetDecorationsController(decorations);
    // The second flag is the confirm button's: it stays out here, and ShowConfirm passes true for
    // it.
    if (ConfirmCancelControls* controls = ControlsOf(screen)) controls->StartRoutine(controls->ShowCoroutine(true, false));
    DecorationTabs* tabs = TabsOf(screen);
    tabs->StartRoutine(tabs->SetupDataCoroutineForHouse(house.Get()));
    if (LidoroTutorialManager* hints = tutorialManager.Get()) hints->ShowDecorationsTutorial(this);
    // If the tabs offer nothing, no placement can follow to bring the button up, and the player
    // would be stuck.
    ShowConfirmIfNothingLeft();
    co_return;
}

Engine::Routine DecorationPhase::OnExit() {
    // Goes first, so that any event the clean-up below raises no longer reaches the count or the
    // tabs.
    RemoveAllListeners();
    entered = false;
    DecorationScreen* screen = decorationScreen.Get();
    if (ConfirmCancelControls* controls = ControlsOf(screen)) controls->StartRoutine(controls->HideCoroutine(true, true));
    confirmShown = false;
    // The ghosts and erase marks go with the phase and the tool stops taking touches; the placed
    // decorations stay.
    if (DecorationTool* tool = decorationTool.Get()) {
        tool->Restart();
        tool->SetEnabled(false);
    }
    if (LidoroTutorialManager* hints = tutorialManager.Get()) hints->HideDecorationsTutorial();
    // The one step the exit waits for; the buttons' hide routine runs on the controls by itself.
    // It stands last so that all the rest is done before the wait.
    if (DecorationTabs* tabs = TabsOf(screen)) co_await tabs->ClearDataCoroutine();
}

// The immediate counterpart of OnExit: it is no routine and cannot wait, so the buttons and tabs
// are reset on the spot. It also turns the tool's object off, which OnEnter turns on again.
void DecorationPhase::OnPhaseReset() {
    RemoveAllListeners();
    entered = false;
    DecorationScreen* screen = decorationScreen.Get();
    if (DecorationTool* tool = decorationTool.Get()) {
        tool->Restart();
        tool->SetEnabled(false);
        tool->GetSceneObject()->SetActive(false);
    }
    if (ConfirmCancelControls* controls = ControlsOf(screen)) controls->InstantHide(true, true);
    if (DecorationTabs* tabs = TabsOf(screen)) tabs->ResetSelector();
    if (LidoroTutorialManager* hints = tutorialManager.Get()) hints->HideDecorationsTutorial();
    decorationsPlaced = 0;
    confirmShown = false;
}

void DecorationPhase::AddListeners() {
    // Keeps a repeated call from subscribing twice, which would count every placement double.
    RemoveAllListeners();
    DecorationScreen* screen = decorationScreen.Get();
    if (DecorationTabs* tabs = TabsOf(screen)) {
        tabs->ItemSelected.AddListener([this](DisplayableSelectorData d) { OnDecorationSelected(d); }, this);
        tabs->LockedItemSelected.AddListener([this](DisplayableSelectorData d) { OnLockedDecorationSelected(d); }, this);
        tabs->TabChanged.AddListener([this] { OnTabChanged(); }, this);
    }
    if (DecorationTool* tool = decorationTool.Get()) {
        tool->OnDecorationPlaced.AddListener([this] { OnDecorationPlaced(); }, this);
        tool->OnDecorationErased.AddListener([this] { OnDecorationErased(); }, this);
    }
    if (ConfirmCancelControls* controls = ControlsOf(screen)) {
        if (Engine::Button* b = controls->ConfirmButton()) b->OnClick.AddListener([this] { OnConfirm(); }, this);
        if (Engine::Button* b = controls->ResetButton()) b->OnClick.AddListener([this] { OnReset(); }, this);
    }
}

// Mirrors AddListeners and removes by owner; an event added there has to be removed here too, or
// it goes on calling this phase after the exit.
void DecorationPhase::RemoveAllListeners() {
    DecorationScreen* screen = decorationScreen.Get();
    if (DecorationTabs* tabs = TabsOf(screen)) {
        tabs->ItemSelected.RemoveListeners(this);
        tabs->LockedItemSelected.RemoveListeners(this);
        tabs->TabChanged.RemoveListeners(this);
    }
    if (DecorationTool* tool = decorationTool.Get()) {
        tool->OnDecorationPlaced.RemoveListeners(this);
        tool->OnDecorationErased.RemoveListeners(this);
    }
    if (ConfirmCancelControls* controls = ControlsOf(screen)) {
        if (Engine::Button* b = controls->ConfirmButton()) b->OnClick.RemoveListeners(this);
        if (Engine::Button* b = controls->ResetButton()) b->OnClick.RemoveListeners(this);
    }
}

// An empty item gives a null decoration without a message; an item that fails to load a Decoration
// gives null and an error line.
void DecorationPhase::OnDecorationSelected(const DisplayableSelectorData& item) {
    if (LidoroTutorialManager* hints = tutorialManager.Get()) hints->HideDecorationsTutorial();
    std::shared_ptr<Decoration> decoration;
    if (item.Item) {
        auto address = std::dynamic_pointer_cast<Ombrix::Kerno::ResourceableAssets::ResourceableAddressAsset>(item.Item);
        if (address) {
            decoration = Ombrix::Kerno::ResourceableAssets::Resourceables::Load<Decoration>(
                Ombrix::Kerno::ResourceableAssets::ResourceAddress(address));
        }
        if (!decoration) Engine::Log::Error("DecorationPhase: item " + item.Name() + " does not load a Decoration", this);
    }
    // Called with null as well, so a failed choice also reaches the tool.
    if (DecorationTool* tool = decorationTool.Get()) tool->SetDecoration(decoration);
}

void DecorationPhase::OnLockedDecorationSelected(const DisplayableSelectorData&) {
    if (auto* message = Ombrix::Kerno::UI::AutoDisposeMessage::Instance()) message->Show(kDecorationLocked);
}

// Clears the choice on both sides, tabs and tool, so a decoration from the tab just left is not
// still the one in hand.
void DecorationPhase::OnTabChanged() {
    if (DecorationTabs* tabs = TabsOf(decorationScreen.Get())) tabs->DeselectData();
    if (DecorationTool* tool = decorationTool.Get()) tool->SetDecoration(nullptr);
    if (LidoroTutorialManager* hints = tutorialManager.Get()) hints->ShowDecorationsTutorial(this);
}

// Takes back no placement itself: it drops the selection and puts the tool into erase mode, and
// the count changes only when the tool reports an erasure.
void DecorationPhase::OnReset() {
    if (DecorationTabs* tabs = TabsOf(decorationScreen.Get())) tabs->DeselectData();
    if (DecorationTool* tool = decorationTool.Get()) tool->SetEraseMode();
}

void DecorationPhase::OnDecorationPlaced() {
    DecorationTool* tool = decorationTool.Get();
    if (DecorationTabs* tabs = TabsOf(decorationScreen.Get())) {
        // Refreshed before the checks below, because ShowConfirmIfNothingLeft asks the tabs what
        // they still offer after this placement.
        tabs->SetupDataForHouse(house.Get(), tool != nullptr ? tool->GetPlacedDecorations() : std::vector<DecorationAsset*>{});
    }
    ++decorationsPlaced;
    // Were kPlacedForConfirm 3, the third placement would show the button; the first two show it
    // only if nothing is left to pick.
    if (decorationsPlaced >= kPlacedForConfirm) ShowConfirm();
    else ShowConfirmIfNothingLeft();
}

void DecorationPhase::OnDecorationErased() {
    DecorationTool* tool = decorationTool.Get();
    if (DecorationTabs* tabs = TabsOf(decorationScreen.Get())) {
        tabs->SetupDataForHouse(house.Get(), tool != nullptr ? tool->GetPlacedDecorations() : std::vector<DecorationAsset*>{});
    }
    // Stops at 0. The count starts again at each entry while placed decorations stay, so an
    // erasure need not match a counted placement.
    if (decorationsPlaced > 0) --decorationsPlaced;
    // This also takes back a button shown early because nothing was left.
    if (decorationsPlaced < kPlacedForConfirm) HideConfirm();
}

void DecorationPhase::ShowConfirm() {
    // Every further placement plays the show again, as the first one did.
    if (ConfirmCancelControls* controls = ControlsOf(decorationScreen.Get())) controls->StartRoutine(controls->ShowCoroutine(true, true));
    confirmShown = true;
}

void DecorationPhase::HideConfirm() {
    // Without this, each erasure below the threshold would play the hide routine on a button that
    // is already away.
    if (!confirmShown) return;
    if (ConfirmCancelControls* controls = ControlsOf(decorationScreen.Get())) controls->StartRoutine(controls->HideCoroutine(false, true));
    confirmShown = false;
}

void DecorationPhase::ShowConfirmIfNothingLeft() {
    const DecorationTabs* tabs = TabsOf(decorationScreen.Get());
    // A button already up is left alone, so this path does not replay the show.
    if (confirmShown || tabs == nullptr || tabs->OffersAnything()) return;
    ShowConfirm();
}

void DecorationPhase::OnConfirm() {
    // Only a shown button counts; a stray click after leaving the phase completes nothing.
    if (!entered || !confirmShown) return;
    // Cleared before completing, so a second click that arrives before OnExit has run does not
    // complete the phase twice.
    entered = false;
    CompletePhase();
}
