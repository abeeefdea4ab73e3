#pragma once
#include <memory>
#include <vector>

#include "Corvel/Transitions/ITransition.h"
#include "Engine/Routines/Routine.h"

namespace Ombrix::Corvel::Transitions {

// The transitions a timed phase plays when it becomes current, together or one after another.
struct TransitionDriver {
    bool ExecuteSequential = false;
    std::vector<std::unique_ptr<ITransition>> Transitions;

    // Finishes when every transition has; an empty list finishes at once, without a frame's
    // wait. Nothing is caught: a transition that never ends holds the phase change.
    Engine::Routine ExecuteTransition();
};

}  // namespace Ombrix::Corvel::Transitions
