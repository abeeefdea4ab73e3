#pragma once
#include "Engine/Core/Object.h"
#include "Engine/Routines/Routine.h"

namespace Ombrix::Corvel::Transitions {

// A camera blend, flash or zoom that a timed phase plays when it becomes current. Transitions
// are inline records of a phase's transition driver, hence engine objects.
class ITransition : public Engine::Object {
public:
    // Plays the transition; finishes when it is over.
    virtual Engine::Routine GetTransitionRoutine() = 0;
};

}  // namespace Ombrix::Corvel::Transitions
