#pragma once
#include "Corvel/Levels/LevelPhase.h"
#include "Engine/Core/Ref.h"

class PoolController;
class PoolFillingController;

// The water rises in the pool; the phase completes when it is full. No player input.
class PoolFillingPhase : public Ombrix::Corvel::Levels::LevelPhase {
public:
    void InjectFromBB() override;
    void OnPhaseReset() override;
    Engine::Routine OnEnter() override;
    Engine::Routine OnExit() override;

    void AddListeners();
    void RemoveAllListeners();
    void OnPoolFilled();

protected:
    void OnUpdate() override;
    void OnDestroy() override;

private:
    Engine::Ref<PoolController> poolController;
    // The filling this phase listens to and started. A level set-up puts the next pool on the
    // blackboard before it resets the phases, so the reset must reach the previous one here.
    Engine::Ref<PoolFillingController> startedFilling;
    // The pool was full before the phase had entered (a fill of no time): completed once it has.
    bool filledBeforeEntered_ = false;
};
