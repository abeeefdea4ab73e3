/*
 * Runs a phase's single action and its level reset, injecting from the blackboard before each.
 */
#include "Corvel/Levels/InstantPhase.h"

#include "Engine/Content/TypeBuilder.h"

namespace Ombrix::Corvel::Levels {

void InstantPhase::PerformAction() {
    InjectFromBB();
    OnAction();
    // Comes last because the controller moves on to the next phase inside this call.
    CompletePhase();
}

void InstantPhase::ResetPhase() {
    InjectFromBB();
    OnLevelReset();
}

}  // namespace Ombrix::Corvel::Levels

ENGINE_CONTENT_TYPE(Ombrix::Corvel::Levels::InstantPhase) { type.Base<Ombrix::Corvel::Levels::BasePhase>().Abstract(); }
