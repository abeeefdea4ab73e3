/*
 * Implements the controller interface by activating or deactivating the whole scene object that
 * holds it, not just this component.
 */
#include "Corvel/Levels/PhaseSceneObject.h"

#include "Engine/Content/TypeBuilder.h"

namespace Ombrix::Corvel::Levels {

void PhaseSceneObject::Enable() { GetSceneObject()->SetActive(true); }
void PhaseSceneObject::Disable() { GetSceneObject()->SetActive(false); }

}  // namespace Ombrix::Corvel::Levels

ENGINE_CONTENT_TYPE(Ombrix::Corvel::Levels::PhaseSceneObject) { type.Base<Engine::Component>(); }
