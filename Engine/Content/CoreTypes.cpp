// The engine's own classes that content names as bases and class references.
#include "Engine/Content/Asset.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Component.h"

ENGINE_CONTENT_TYPE(Engine::Object) { type.Abstract(); }
ENGINE_CONTENT_TYPE(Engine::Component) { type.Base<Engine::Object>().Abstract(); }
ENGINE_CONTENT_TYPE(Engine::Asset) { type.Base<Engine::Object>().Abstract(); }
