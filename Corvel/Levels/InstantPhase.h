#pragma once
#include "Corvel/Levels/BasePhase.h"

namespace Ombrix::Corvel::Levels {

// A phase that performs one action and completes itself at once: no transition, no screen.
class InstantPhase : public BasePhase {
public:
    virtual void OnAction() = 0;

    void PerformAction();
    void ResetPhase();
};

}  // namespace Ombrix::Corvel::Levels
