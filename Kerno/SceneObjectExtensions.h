#pragma once
#include <typeinfo>

#include "Engine/Core/Component.h"
#include "Engine/Core/Destroy.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"

namespace Ombrix::Kerno {

// Utilities on scene objects; each has an overload taking a component that works on its object.
struct SceneObjectExtensions {
    // Without allowDuplicate, an existing T on the object is returned instead of a new one.
    template <class T>
    static T* AddComponent(Engine::SceneObject* sceneObject, bool allowDuplicate) {
        if (!allowDuplicate) {
            if (T* existing = sceneObject->GetComponent<T>()) return existing;
        }
        return sceneObject->AddComponent<T>();
    }
    template <class T>
    static T* AddComponent(Engine::Component* component, bool allowDuplicate) {
        return AddComponent<T>(component->GetSceneObject(), allowDuplicate);
    }

    // At the end of the frame while a runtime runs, else at once (tooling without a frame loop).
    template <class T>
    static void DestroyComponent(Engine::SceneObject*, T* component) {
        if (component == nullptr) return;
        if (Engine::Runtime::TryCurrent() != nullptr) Engine::Destroy(component);
        else Engine::DestroyNow(component);
    }
    template <class T>
    static void DestroyComponent(Engine::Component* owner, T* component) {
        DestroyComponent<T>(owner ? owner->GetSceneObject() : nullptr, component);
    }

    // The first component of the object whose class is `cls` or derives from it (through the
    // content type registry for registered classes).
    static Engine::Component* GetComponentOfClass(const Engine::SceneObject& sceneObject, const std::type_info& cls);
};

}  // namespace Ombrix::Kerno
