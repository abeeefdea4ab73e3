/*
 * Registers the injectable component base with the content system as abstract.
 */
#include "Kerno/BB/InjectableBehaviour.h"

#include "Engine/Content/TypeBuilder.h"

ENGINE_CONTENT_TYPE(Ombrix::Kerno::BB::InjectableBehaviour) { type.Base<Engine::Component>().Abstract(); }
