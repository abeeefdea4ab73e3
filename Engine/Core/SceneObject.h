#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "Engine/Core/Object.h"
#include "Engine/Core/Ref.h"

namespace Engine {

class Component;
class Scene;
class Transform;

// A node of a scene: a name, a layer (0-31), a tag, an active flag, a transform and components.
// A scene object owns its components and its children; a scene owns its root objects.
class SceneObject : public Object {
public:
    static constexpr int kLayerCount = 32;

    // Creates a root object in the active scene of the current runtime.
    static SceneObject* Create(std::string name = "Scene Object");
    // Creates a root object in the given scene.
    static SceneObject* Create(std::string name, Scene& scene);
    // Creates a child of `parent` with an identity local placement.
    static SceneObject* Create(std::string name, SceneObject* parent);

    ~SceneObject() override;

    Scene* GetScene() const { return scene_; }
    Transform* GetTransform() const { return transform_; }

    int GetLayer() const { return layer_; }
    // Throws std::out_of_range outside 0-31.
    void SetLayer(int layer);
    const std::string& GetTag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }

    bool IsActiveSelf() const { return activeSelf_; }
    bool IsActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Destroy was requested and the end of the frame has not come yet.
    bool IsDestroyQueued() const { return destroyQueued_; }

    // For scene loaders: while suspended the object counts as inactive in the hierarchy, so a
    // loader can build a whole hierarchy and then run every creation and enabled hook in order.
    void SetActivationSuspended(bool suspended);
    bool IsActivationSuspended() const { return activationSuspended_; }

    // Components. Adding runs OnCreate and OnEnable at once when the object is active.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component class");
        auto c = T::template Make<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        AttachComponent(std::move(c));
        return raw;
    }
    Component* AttachComponent(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // This object, then its descendants depth first. Without includeInactive, inactive objects
    // (and their subtrees) are skipped.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object, then its ancestors.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    std::size_t GetComponentCount() const { return components_.size(); }
    Component* GetComponentAt(std::size_t index) const { return components_.at(index).get(); }

    // Hierarchy.
    SceneObject* GetParent() const { return parent_; }
    std::size_t GetChildCount() const { return children_.size(); }
    SceneObject* GetChild(std::size_t index) const { return children_.at(index).get(); }
    // A direct child by name, or null.
    SceneObject* FindChild(const std::string& name) const;
    // Null parent makes the object a root of its scene. With worldPositionStays the world
    // placement is kept, else the local one. Parenting under itself or a descendant logs an
    // error and changes nothing.
    void SetParent(SceneObject* parent, bool worldPositionStays = true);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(-1); }
    bool IsDescendantOf(const SceneObject* ancestor) const;
    SceneObject* GetRoot();

    // Moves this object's root to the persistent scene, which survives scene changes.
    void MarkPersistent();

private:
    friend class Scene;
    friend class Lifecycle;
    friend class Runtime;
    friend class Transform;

    explicit SceneObject(std::string name);
    void SetSceneRecursive(Scene* scene);
    std::vector<std::unique_ptr<SceneObject>>& SiblingList();
    bool ComputeActiveInHierarchy() const;

    template <class T>
    static T* FindInChildren(const SceneObject* o, bool includeInactive);
    template <class T>
    static void CollectInChildren(const SceneObject* o, bool includeInactive, std::vector<T*>& out);

    Scene* scene_ = nullptr;
    SceneObject* parent_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyQueued_ = false;
    bool removalPending_ = false;  // destroyed in a deferred pass, not yet out of its list
    bool activationSuspended_ = false;
};

template <class T>
T* SceneObject::GetComponent() const {
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
}

template <class T>
T* SceneObject::FindInChildren(const SceneObject* o, bool includeInactive) {
    if (!includeInactive && !o->activeInHierarchy_) return nullptr;
    if (T* t = o->GetComponent<T>()) return t;
    for (const auto& child : o->children_) {
        if (T* t = FindInChildren<T>(child.get(), includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
void SceneObject::CollectInChildren(const SceneObject* o, bool includeInactive, std::vector<T*>& out) {
    if (!includeInactive && !o->activeInHierarchy_) return;
    for (const auto& c : o->components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    for (const auto& child : o->children_) CollectInChildren<T>(child.get(), includeInactive, out);
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    return FindInChildren<T>(this, includeInactive);
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren<T>(this, includeInactive, out);
    return out;
}

template <class T>
T* SceneObject::GetComponentInParent(bool includeInactive) const {
    for (const SceneObject* o = this; o != nullptr; o = o->parent_) {
        if (!includeInactive && !o->activeInHierarchy_) continue;
        if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
}

}  // namespace Engine
