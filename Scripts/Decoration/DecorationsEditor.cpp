/*
 * Registers a component type that adds no fields to its base.
 */
#include "Scripts/Decoration/DecorationsEditor.h"

#include "Engine/Content/TypeBuilder.h"

ENGINE_CONTENT_TYPE(DecorationsEditor) { type.Base<Engine::Component>(); }
