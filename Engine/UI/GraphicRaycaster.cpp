/*
 * Registers GraphicRaycaster as a content type based on Component.
 */
#include "Engine/UI/GraphicRaycaster.h"

#include "Engine/Content/TypeBuilder.h"

ENGINE_CONTENT_TYPE(Engine::GraphicRaycaster) { type.Base<Engine::Component>(); }
