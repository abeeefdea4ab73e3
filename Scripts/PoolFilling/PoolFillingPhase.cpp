#include "Scripts/PoolFilling/PoolFillingPhase.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Log.h"
#include "Engine/Routines/Awaitables.h"
#include "Kerno/BB/Blackboard.h"
#include "Scripts/Pool/PoolController.h"
#include "Scripts/PoolFilling/PoolFillingController.h"

ENGINE_CONTENT_TYPE(PoolFillingPhase) { type.Base<Ombrix::Corvel::Levels::LevelPhase>(); }

void PoolFillingPhase::InjectFromBB() {
    poolController = GetBB() ? GetBB()->Get<PoolController>() : nullptr;
}

void PoolFillingPhase::OnPhaseReset() {
    // A rise still running belongs to a play that is over: stop it, so it can neither move a
    // model that is about to go nor complete this phase in the next play.
    if (PoolFillingController* filling = startedFilling.Get()) filling->StopFilling();
    RemoveAllListeners();
    filledBeforeEntered_ = false;
}

Engine::Routine PoolFillingPhase::OnEnter() {
    AddListeners();
    if (PoolFillingController* filling = startedFilling.Get()) filling->FillPool();
    co_await Engine::NextFrame{};
}

Engine::Routine PoolFillingPhase::OnExit() {
    RemoveAllListeners();
    co_return;
}

void PoolFillingPhase::AddListeners() {
    RemoveAllListeners();
    PoolController* pool = poolController.Get();
    PoolFillingController* filling = pool ? pool->PoolFillingController.Get() : nullptr;
    if (filling == nullptr) {
        Engine::Log::Error(pool == nullptr ? "PoolFillingPhase found no PoolController on the blackboard."
                                           : "PoolFillingPhase: the pool model has no PoolFillingController.",
                           this);
        return;
    }
    filling->OnPoolFilled.AddListener([this] { OnPoolFilled(); }, this);
    startedFilling = filling;
}

void PoolFillingPhase::RemoveAllListeners() {
    if (PoolFillingController* filling = startedFilling.Get()) filling->OnPoolFilled.RemoveListeners(this);
    startedFilling.Reset();
}

void PoolFillingPhase::OnPoolFilled() {
    // The level controller refuses a completion during the phase change.
    if (!GetHasEnteredPhase()) {
        filledBeforeEntered_ = true;
        return;
    }
    CompletePhase();
}

void PoolFillingPhase::OnUpdate() {
    if (!filledBeforeEntered_ || !GetHasEnteredPhase()) return;
    filledBeforeEntered_ = false;
    CompletePhase();
}

void PoolFillingPhase::OnDestroy() { RemoveAllListeners(); }
