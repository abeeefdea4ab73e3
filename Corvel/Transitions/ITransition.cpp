/*
 * Registers the abstract base that the concrete transitions name as theirs.
 */
#include "Corvel/Transitions/ITransition.h"

#include "Engine/Content/TypeBuilder.h"

ENGINE_CONTENT_TYPE(Ombrix::Corvel::Transitions::ITransition) { type.Base<Engine::Object>().Abstract(); }
