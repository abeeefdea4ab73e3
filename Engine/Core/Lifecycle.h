#pragma once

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
    static void DestroyComponentNow(Component& c);
};

}  // namespace Engine
