#pragma once

namespace Engine {

class Component;
class SceneObject;

// Deferred destruction: the object stays usable (and its Refs alive) until the end of the frame,
// then OnDisable (if enabled) and OnDestroy (if created) run and it is deleted. Destroying an
// object destroys its children and components.
void Destroy(SceneObject* object);
void Destroy(Component* component);

// Immediate destruction, same hooks, deleted before the call returns.
void DestroyNow(SceneObject* object);
void DestroyNow(Component* component);

}  // namespace Engine
