#pragma once
#include "Kerno/BB/InjectableSerializedBehaviour.h"

namespace Ombrix::Corvel::Levels {

class ILevelController;

// What every phase has: the controller, the blackboard it reads its collaborators from, and
// the skip rules.
class BasePhase : public Kerno::BB::InjectableSerializedBehaviour {
public:
    bool SkipWhenRestart = false;

    ILevelController* GetLvlC() const { return lvlC_; }
    void SetLvlC(ILevelController* controller) { lvlC_ = controller; }

    virtual void OnLevelReset() {}
    virtual bool ShouldSkipPhase() { return false; }
    // Puts the subject into the state the phase would have left.
    virtual void OnSkip() {}

    // Injects first, so ShouldSkipPhase can read the current level from the blackboard.
    bool ShouldSkip(bool isRestart);
    // Ignored with a warning while a phase change runs.
    void CompletePhase();

private:
    ILevelController* lvlC_ = nullptr;
};

}  // namespace Ombrix::Corvel::Levels
