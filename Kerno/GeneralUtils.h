#pragma once
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"

namespace Ombrix::Kerno {

struct GeneralUtils {
    // Every T of the scene, inactive objects included, root by root in hierarchy order.
    template <class T>
    static std::vector<T*> FindObjectsOfTypeAll(const Engine::Scene& scene) {
        return scene.FindAll<T>();
    }
    template <class T>
    static std::vector<T*> FindObjectsOfTypeAll() {
        return FindObjectsOfTypeAll<T>(Engine::Runtime::Current().GetScenes().GetActiveScene());
    }

    // Adds to `destination` a new component of the original's concrete class and copies into
    // it every registered field, then every writable property. Null (with an error) when the
    // class is not registered, or when the copy is not a T.
    template <class T>
    static T* CopyComponent(const Engine::Component& original, Engine::SceneObject& destination) {
        return dynamic_cast<T*>(CopyComponentOfAnyClass(original, destination));
    }
    static Engine::Component* CopyComponentOfAnyClass(const Engine::Component& original, Engine::SceneObject& destination);
};

}  // namespace Ombrix::Kerno
