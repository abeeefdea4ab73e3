#pragma once
#include "Corvel/Levels/LevelPhase.h"
#include "Engine/Content/PersistentEvent.h"
#include "Engine/Core/Ref.h"
#include "Engine/Routines/RoutineHandle.h"

class TallyScreen;

// The level's pay-out: shows the reward; a tap on Claim adds it to the money (saved at once),
// sends the coins flying to the counter and then completes the phase. A second tap does nothing.
class TallyPhase : public Ombrix::Corvel::Levels::LevelPhase {
public:
    Engine::Ref<TallyScreen> tallyScreen;

    void InjectFromBB() override;
    Engine::Routine OnEnter() override;
    void OnPhaseReset() override;

    void AddListeners();
    void RemoveListeners();
    void HandleClaimButton();
    Engine::Routine AwardMoneyCoroutine();

private:
    Engine::ListenerId claimListener_{};
    bool listening_ = false;
    Engine::RoutineHandle award_;
};
