/*
 * Finishes its enter routine at once, with no work of its own.
 */
#include "Scripts/Levels/EndPhase.h"

#include "Engine/Content/TypeBuilder.h"

ENGINE_CONTENT_TYPE(EndPhase) { type.Base<Ombrix::Corvel::Levels::LevelPhase>(); }

Engine::Routine EndPhase::OnEnter() { co_return; }
