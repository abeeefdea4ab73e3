/*
 * Registers an empty component type with the content system, without fields.
 */
#include "Scripts/Decoration/DecorationPlacementEditor.h"

#include "Engine/Content/TypeBuilder.h"

ENGINE_CONTENT_TYPE(DecorationPlacementEditor) { type.Base<Engine::Component>(); }
