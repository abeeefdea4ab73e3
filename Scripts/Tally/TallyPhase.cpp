/*
 * Pays out the level reward and ends the phase. OnEnter shows the amount and starts listening to
 * Claim; the tap starts a routine that credits the money, waits for the coin flight and completes
 * the phase. A reset undoes the listening and stops that routine. InjectFromBB has to supply the
 * screen before OnEnter.
 */
#include "Scripts/Tally/TallyPhase.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Button.h"
#include "Kerno/BB/Blackboard.h"
#include "Scripts/Economy/Economy.h"
#include "Scripts/LidoroInventory.h"
#include "Scripts/Tally/TallyScreen.h"

ENGINE_CONTENT_TYPE(TallyPhase) { type.Base<Ombrix::Corvel::Levels::LevelPhase>(); }

namespace {

// Used for both the amount shown and the amount paid; zero without an economy.
int LevelReward() {
    const Economy* economy = Economy::Instance();
    return economy != nullptr ? economy->GetLevelReward() : 0;
}

}  // namespace

void TallyPhase::InjectFromBB() {
    if (Ombrix::Kerno::BB::Blackboard* bb = GetBB()) tallyScreen = Engine::Ref<TallyScreen>(bb->Get<TallyScreen>());
}

Engine::Routine TallyPhase::OnEnter() {
    AddListeners();
    if (TallyScreen* screen = tallyScreen.Get()) {
        screen->SetMoneyCount(LevelReward());
        screen->SetLevelEndText();
    } else {
        Engine::Log::Error("TallyPhase '" + GetSceneObject()->GetName() + "' has no tally screen on the blackboard", this);
    }
    co_return;
}

void TallyPhase::OnPhaseReset() {
    RemoveListeners();
    // Ends a coin flight in progress, so a phase that was reset is not completed later by the old
    // routine.
    StopRoutine(award_);
}

void TallyPhase::AddListeners() {
    TallyScreen* screen = tallyScreen.Get();
    Engine::Button* claim = screen != nullptr ? screen->ClaimButton.Get() : nullptr;
    // The flag keeps a repeated call from adding a second listener, which would pay twice for one
    // tap.
    if (claim == nullptr || listening_) return;
    claimListener_ = claim->OnClick.AddListener([this] { HandleClaimButton(); }, this);
    listening_ = true;
}

void TallyPhase::RemoveListeners() {
    if (!listening_) return;
    // Cleared even if the screen or button is gone, so a later AddListeners can register again.
    listening_ = false;
    TallyScreen* screen = tallyScreen.Get();
    if (Engine::Button* claim = screen != nullptr ? screen->ClaimButton.Get() : nullptr) claim->OnClick.RemoveListener(claimListener_);
}

void TallyPhase::HandleClaimButton() {
    // Comes before the routine starts, so a second tap during the flight finds no listener.
    RemoveListeners();
    award_ = StartRoutine(AwardMoneyCoroutine());
}

Engine::Routine TallyPhase::AwardMoneyCoroutine() {
    // Paid before the animation, so stopping the flight cannot lose the reward.
    if (LidoroInventory* inventory = LidoroInventory::Instance()) inventory->UpdateMoney(LevelReward());
    if (TallyScreen* screen = tallyScreen.Get()) co_await screen->AnimateMoneyFlyingCoroutine();
    // Reached without a screen too, once the routine runs.
    CompletePhase();
}
