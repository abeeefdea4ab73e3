/*
 * Registers the abstract behaviour base and gives it a default save that adds the component
 * itself.
 */
#include "Kerno/BB/StoredBehaviour.h"

#include "Engine/Content/TypeBuilder.h"
#include "Kerno/BB/Blackboard.h"

ENGINE_CONTENT_TYPE(Ombrix::Kerno::BB::StoredBehaviour) { type.Base<Engine::Component>().Abstract(); }

namespace Ombrix::Kerno::BB {

void StoredBehaviour::SaveToBlackboard(Blackboard& bb) { bb.Add(this); }

}  // namespace Ombrix::Kerno::BB
