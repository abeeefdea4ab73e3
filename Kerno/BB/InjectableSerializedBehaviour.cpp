/*
 * Registers the serialized injectable base with the content system as abstract.
 */
#include "Kerno/BB/InjectableSerializedBehaviour.h"

#include "Engine/Content/TypeBuilder.h"

ENGINE_CONTENT_TYPE(Ombrix::Kerno::BB::InjectableSerializedBehaviour) { type.Base<Engine::Component>().Abstract(); }
