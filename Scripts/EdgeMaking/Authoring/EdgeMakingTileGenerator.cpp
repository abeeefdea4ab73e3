/*
 * Registers EdgeMakingTileGenerator as a component type, adding no fields.
 */
#include "Scripts/EdgeMaking/Authoring/EdgeMakingTileGenerator.h"

#include "Engine/Content/TypeBuilder.h"

ENGINE_CONTENT_TYPE(EdgeMakingTileGenerator) { type.Base<Engine::Component>(); }
