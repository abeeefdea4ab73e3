/*
 * Runs the map phase. OnEnter prepares the shop button, the listeners and the request's icons,
 * then waits for the map tool's setup. The truck's arrival event opens the request popup, and a
 * tap on the start button completes the phase. The screen, tool, truck and tutorial manager come
 * from the blackboard through InjectFromBB, which has to run before OnEnter for them to be found;
 * listeners are dropped again on exit and on reset.
 */
#include "Scripts/Saga/SagaPhase.h"

#include "Corvel/Levels/ILevelController.h"
#include "Corvel/Levels/LevelFlowSettings.h"
#include "Corvel/Levels/LevelSeries.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Kerno/BB/Blackboard.h"
#include "Scripts/LidoroLevel.h"
#include "Scripts/LidoroTutorialManager.h"
#include "Scripts/Saga/SagaScreen.h"
#include "Scripts/Saga/SagaTool.h"
#include "Scripts/Saga/SagaTruck.h"

void SagaPhase::InjectFromBB() {
    Ombrix::Kerno::BB::Blackboard* bb = GetBB();
    if (bb == nullptr) return;
    sagaScreen = Engine::Ref<SagaScreen>(bb->Get<SagaScreen>());
    sagaTool = Engine::Ref<SagaTool>(bb->Get<SagaTool>());
    sagaTruck = Engine::Ref<SagaTruck>(bb->Get<SagaTruck>());
    tutorialManager = Engine::Ref<LidoroTutorialManager>(bb->Get<LidoroTutorialManager>());
}

// Zero-based; without a controller it gives 0, which the callers treat as the first level.
int SagaPhase::CurrentGlobalLevelIndex() const {
    const Ombrix::Corvel::Levels::ILevelController* controller = GetLvlC();
    return controller ? controller->GetCurrentGlobalLevelIndex() : 0;
}

Engine::Routine SagaPhase::OnEnter() {
    HandleShopOnboarding();
    // Listening starts before the tool's setup, because that setup sets the truck going and an
    // arrival announced meanwhile would otherwise be missed.
    AddListeners();
    SagaScreen* screen = sagaScreen.Get();
    if (screen == nullptr) Engine::Log::Error("SagaPhase '" + GetSceneObject()->GetName() + "' has no SagaScreen on the blackboard", this);
    // Hidden before the setup below, so a popup left open from the previous level does not show
    // during the drive.
    if (screen) screen->HideRequestPopup();
    SetCustomerAndPoolIcons();
    if (SagaTool* tool = sagaTool.Get()) {
        co_await tool->Setup();
    } else {
        Engine::Log::Error("SagaPhase '" + GetSceneObject()->GetName() + "' has no SagaTool on the blackboard; the request shows at once", this);
        // Without the tool nothing here starts the truck, so no arrival would open the popup, and
        // Tap to start, which follows the popup, would stay hidden.
        ShowCustomerPopup();
    }
}

Engine::Routine SagaPhase::OnExit() {
    RemoveAllListeners();
    co_return;
}

void SagaPhase::OnPhaseReset() {
    // Also done by OnExit; removing listeners twice does no harm, so a reset may come before or
    // after the exit.
    RemoveAllListeners();
    if (LidoroTutorialManager* tutorials = tutorialManager.Get()) tutorials->HideShopTutorial();
}

void SagaPhase::AddListeners() {
    // A second call would register each handler twice, and one tap would then complete the phase
    // twice.
    if (listening_) return;
    listening_ = true;
    if (SagaScreen* screen = sagaScreen.Get()) {
        if (Engine::Button* b = screen->TapToStartButton.Get()) b->OnClick.AddListener([this] { OnTapToStartButton(); }, this);
        if (Engine::Button* b = screen->AlbumButton.Get()) b->OnClick.AddListener([this] { OnAlbumButton(); }, this);
        if (Engine::Button* b = screen->ShopButton.Get()) b->OnClick.AddListener([this] { OnShopButton(); }, this);
    }
    if (SagaTruck* truck = sagaTruck.Get()) truck->OnTruckArrived.AddListener([this] { ShowCustomerPopup(); }, this);
}

void SagaPhase::RemoveAllListeners() {
    // Cleared along with the listeners, so that the next OnEnter can add them again.
    listening_ = false;
    if (SagaScreen* screen = sagaScreen.Get()) {
        for (const auto& button : {screen->TapToStartButton, screen->AlbumButton, screen->ShopButton}) {
            if (Engine::Button* b = button.Get()) b->OnClick.RemoveListeners(this);
        }
    }
    if (SagaTruck* truck = sagaTruck.Get()) truck->OnTruckArrived.RemoveListeners(this);
}

void SagaPhase::OnShopButton() {
    if (LidoroTutorialManager* tutorials = tutorialManager.Get()) tutorials->HideShopTutorial();
}

void SagaPhase::HandleShopOnboarding() {
    // Index 0 hides the shop button, 1 shows it with the hint, and 2 and above show it without the
    // hint.
    const int i = CurrentGlobalLevelIndex();
    if (SagaScreen* screen = sagaScreen.Get()) {
        if (Engine::Button* shop = screen->ShopButton.Get()) shop->GetSceneObject()->SetActive(i != 0);
    }
    if (i == 1) {
        if (LidoroTutorialManager* tutorials = tutorialManager.Get()) tutorials->ShowShopTutorial(this);
    }
}

// The level the controller set up, which is the one after the last completed in normal play and
// the right one on a replay or a jump too.
void SagaPhase::SetCustomerAndPoolIcons() {
    SagaScreen* screen = sagaScreen.Get();
    auto* flow = Ombrix::Corvel::Levels::LevelFlowSettings::GlobalInstance();
    const Ombrix::Corvel::Levels::LevelSeries* series = flow ? flow->GetLevelSeries() : nullptr;
    // The cast gives null for a level of another type; the icons are then left as they are.
    const auto* level = series ? dynamic_cast<const LidoroLevel*>(series->GetLevel(CurrentGlobalLevelIndex())) : nullptr;
    if (screen == nullptr || level == nullptr) return;
    if (Engine::Image* icon = screen->CustomerIcon.Get()) {
        // Each icon is checked on its own: a missing one is logged and keeps its present texture,
        // while the other is still set.
        if (level->CustomerIcon) {
            icon->sprite.SetTexture(level->CustomerIcon);
        } else {
            Engine::Log::Error("Level " + level->GetName() + ": field CustomerIcon is not set; the request shows no face.", this);
        }
    }
    if (Engine::Image* icon = screen->PoolIcon.Get()) {
        if (level->Pool && level->Pool->Icon) {
            icon->sprite.SetTexture(level->Pool->Icon);
        } else {
            Engine::Log::Error("Level " + level->GetName() + ": field Pool has no icon; the request shows no pool.", this);
        }
    }
}

void SagaPhase::ShowCustomerPopup() {
    if (SagaScreen* screen = sagaScreen.Get()) screen->ShowRequestPopup();
}

ENGINE_CONTENT_TYPE(SagaPhase) { type.Base<Ombrix::Corvel::Levels::LevelPhase>(); }
