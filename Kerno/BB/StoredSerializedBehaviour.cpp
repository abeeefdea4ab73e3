/*
 * Registers the abstract serialized behaviour base and gives it a default save that adds the
 * component itself.
 */
#include "Kerno/BB/StoredSerializedBehaviour.h"

#include "Engine/Content/TypeBuilder.h"
#include "Kerno/BB/Blackboard.h"

ENGINE_CONTENT_TYPE(Ombrix::Kerno::BB::StoredSerializedBehaviour) { type.Base<Engine::Component>().Abstract(); }

namespace Ombrix::Kerno::BB {

void StoredSerializedBehaviour::SaveToBlackboard(Blackboard& bb) { bb.Add(this); }

}  // namespace Ombrix::Kerno::BB
