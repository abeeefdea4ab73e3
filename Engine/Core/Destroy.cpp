/*
 * Forwards destruction requests and ignores null: Destroy puts the target on the current Runtime's
 * queue, while DestroyNow goes straight to Lifecycle, so the hooks run inside the call.
 */
#include "Engine/Core/Destroy.h"

#include "Engine/Core/Component.h"
#include "Engine/Core/Lifecycle.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"

namespace Engine {

void Destroy(SceneObject* object) {
    if (object != nullptr) Runtime::Current().QueueDestroy(*object);
}

void Destroy(Component* component) {
    if (component != nullptr) Runtime::Current().QueueDestroy(*component);
}

void DestroyNow(SceneObject* object) {
    if (object != nullptr) Lifecycle::DestroyObjectNow(*object);
}

void DestroyNow(Component* component) {
    if (component != nullptr) Lifecycle::DestroyComponentNow(*component);
}

}  // namespace Engine
