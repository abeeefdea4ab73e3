/*
 * Registers the marker as a component type without fields of its own.
 */
#include "Corvel/Levels/LevelEndDestroyable.h"

#include "Engine/Content/TypeBuilder.h"

ENGINE_CONTENT_TYPE(Ombrix::Corvel::Levels::LevelEndDestroyable) { type.Base<Engine::Component>(); }
