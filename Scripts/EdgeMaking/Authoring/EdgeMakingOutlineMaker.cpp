/*
 * Registers EdgeMakingOutlineMaker as a component type, adding no fields.
 */
#include "Scripts/EdgeMaking/Authoring/EdgeMakingOutlineMaker.h"

#include "Engine/Content/TypeBuilder.h"

ENGINE_CONTENT_TYPE(EdgeMakingOutlineMaker) { type.Base<Engine::Component>(); }
