#pragma once
#include <string>

#include "Engine/Content/TypeBuilderFwd.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Destroy.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/TypeName.h"

namespace Ombrix::Kerno {

// A scene component that exists once per T and can create itself. T is the deriving class.
template <class T>
class SingletonBehaviour : public Engine::Component {
public:
    static constexpr const char* SingletonsRootObject = "[Singletons]";
    static constexpr const char* PersistentSingletonsRootObject = "[PersistentSingletons]";

    // The cached instance; when it is missing or destroyed, the first active T of the loaded
    // scenes (which may be none). Objects of a scene being loaded count as active when they will
    // be: startup hooks run while the first scene is still suspended, and must find its singletons.
    static T* Instance() {
        T* cached = instance.Get();
        if (cached == nullptr || cached->IsDestroyed()) {
            Engine::Runtime* runtime = Engine::Runtime::TryCurrent();
            instance = runtime ? FindFirstActive(runtime->GetScenes()) : nullptr;
        }
        return instance.Get();
    }

    static T* CreateIfDoesntExist(bool isPersistent) { return SingletonBehaviour::template CreateIfDoesntExist<T>(isPersistent); }

    // For an abstract T whose concrete class the game supplies. The object is named after T.
    template <class TDerived>
    static T* CreateIfDoesntExist(bool isPersistent) {
        static_assert(std::is_base_of_v<T, TDerived>);
        if (T* existing = Instance()) return existing;
        const std::string rootName = isPersistent ? PersistentSingletonsRootObject : SingletonsRootObject;
        Engine::SceneObject* root = FindRoot(rootName);
        if (root == nullptr) {
            root = Engine::SceneObject::Create(rootName);
            if (isPersistent) root->MarkPersistent();
        }
        Engine::SceneObject* object = Engine::SceneObject::Create("[" + Engine::SimpleTypeName<T>() + "]", root);
        return object->AddComponent<TDerived>();
    }

    static void DescribeType(Engine::TypeBuilder<SingletonBehaviour>& type) {
        type.template Base<Engine::Component>().Abstract();
    }

protected:
    // Subclasses that extend the creation hook call this first and stop when it returns with
    // IsDuplicate() set.
    void OnCreate() override {
        T* current = Instance();
        if (current != nullptr && current != static_cast<T*>(this)) {
            duplicate_ = true;
            Engine::Destroy(this);
            return;
        }
        instance = static_cast<T*>(this);
    }

    // This component arrived while another instance existed and is being destroyed.
    bool IsDuplicate() const { return duplicate_; }

private:
    static T* FindFirstActive(const Engine::SceneManager& scenes) {
        for (Engine::Scene* scene : scenes.GetLoadedScenes()) {
            for (std::size_t i = 0; i < scene->GetRootCount(); ++i) {
                if (T* t = FindIn(*scene->GetRoot(i))) return t;
            }
        }
        return nullptr;
    }
    // Depth first over objects active by their own flags, ignoring a loader's suspension.
    static T* FindIn(const Engine::SceneObject& o) {
        if (!o.IsActiveSelf()) return nullptr;
        if (T* t = o.GetComponent<T>()) return t;
        for (std::size_t i = 0; i < o.GetChildCount(); ++i) {
            if (T* t = FindIn(*o.GetChild(i))) return t;
        }
        return nullptr;
    }

    static Engine::SceneObject* FindRoot(const std::string& name) {
        for (Engine::Scene* scene : Engine::Runtime::Current().GetScenes().GetLoadedScenes()) {
            if (Engine::SceneObject* root = scene->FindRoot(name)) return root;
        }
        return nullptr;
    }

    static inline Engine::Ref<T> instance;
    bool duplicate_ = false;
};

}  // namespace Ombrix::Kerno
