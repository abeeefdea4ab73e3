#pragma once
#include <vector>

#include "Engine/Core/Ref.h"

namespace Engine {

class Component;
class SceneObject;

// The engine's lifecycle machinery: runs component hooks as objects and components are added,
// (de)activated and destroyed. Internal to the engine core.
class Lifecycle {
public:
    static void OnComponentAttached(Component& c);
    static void ActivateComponent(Component& c);
    static void DeactivateComponent(Component& c);
    static void SetComponentEnabled(Component& c, bool enabled);

    // Recomputes active-in-hierarchy for the subtree and runs the hooks for what changed.
    static void RefreshActive(SceneObject& root);

    static void DestroyObjectNow(SceneObject& o);
    // The deferred pass: hooks run object by object in the given order, as DestroyObjectNow
    // would; the objects leave their parents' lists together afterwards, one pass per list.
    static void DestroyObjectsNow(const std::vector<Ref<SceneObject>>& objects);
    static void DestroyComponentNow(Component& c);

private:
    // Marks the subtree destroyed and runs its hooks; leaves it in its parent's list.
    static void RunDestroyHooks(SceneObject& o);
};

}  // namespace Engine
