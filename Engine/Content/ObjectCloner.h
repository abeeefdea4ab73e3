#pragma once

namespace Engine {

class Scene;
class SceneObject;

// Copies a hierarchy through the registered fields: references to objects and components inside
// the copied hierarchy point to the copies, references outside stay as they were. Components of
// unregistered classes are left out with a warning.
class ObjectCloner {
public:
    // The copy goes under `parent` (keeping the original's world placement when
    // worldPositionStays, else its local one), or is a root of `scene` (the active scene when
    // null). Every creation and enabled hook of the copy runs after all of it is built.
    static SceneObject* Instantiate(const SceneObject& original, SceneObject* parent, bool worldPositionStays,
                                    Scene* scene = nullptr);
};

}  // namespace Engine
