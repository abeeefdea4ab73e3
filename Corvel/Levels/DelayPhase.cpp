/*
 * Waits the configured time when the phase is entered, and registers that time as a content field.
 */
#include "Corvel/Levels/DelayPhase.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Routines/Awaitables.h"

namespace Ombrix::Corvel::Levels {

Engine::Routine DelayPhase::OnEnter() {
    // Zero or a negative value ends the routine without waiting.
    if (Seconds > 0.0) co_await Engine::WaitForSeconds{Seconds};
}

}  // namespace Ombrix::Corvel::Levels

ENGINE_CONTENT_TYPE(Ombrix::Corvel::Levels::DelayPhase) {
    type.Base<Ombrix::Corvel::Levels::LevelPhase>().Field("Seconds", &Ombrix::Corvel::Levels::DelayPhase::Seconds);
}
