/*
 * Runs a phase's transitions one by one or all together, skipping null entries, and finishes with
 * the last of them.
 */
#include "Corvel/Transitions/TransitionDriver.h"

#include "Engine/Content/TypeBuilder.h"

namespace Ombrix::Corvel::Transitions {

Engine::Routine TransitionDriver::ExecuteTransition() {
    if (ExecuteSequential) {
        for (const auto& transition : Transitions) {
            if (transition) co_await transition->GetTransitionRoutine();
        }
        co_return;
    }
    std::vector<Engine::Routine> routines;
    for (const auto& transition : Transitions) {
        if (transition) routines.push_back(transition->GetTransitionRoutine());
    }
    // Waits for the slowest: transitions of 1 and 2 seconds take 2 here, but 3 in the sequential
    // branch.
    co_await Engine::All(std::move(routines));
}

}  // namespace Ombrix::Corvel::Transitions

ENGINE_CONTENT_TYPE(Ombrix::Corvel::Transitions::TransitionDriver) {
    using T = Ombrix::Corvel::Transitions::TransitionDriver;
    type.Field("ExecuteSequential", &T::ExecuteSequential).Field("Transitions", &T::Transitions);
}
