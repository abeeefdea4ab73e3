/*
 * Builds and rearranges the object tree, where an object's unique_ptr sits in its parent's child
 * list or, for a root, in its scene's root list. A move takes that pointer out of one list,
 * updates the parent and scene links and appends it to another, so raw pointers to the object stay
 * valid. Whether an object is active in the hierarchy is cached; changes to its own flags or its
 * parent go through Lifecycle::RefreshActive to bring the cache up to date.
 */
#include "Engine/Core/SceneObject.h"

#include <algorithm>
#include <stdexcept>

#include "Engine/Core/Component.h"
#include "Engine/Core/Lifecycle.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"

namespace Engine {

SceneObject::SceneObject(std::string name) : Object(std::move(name)) {
    // The transform is put in directly, since AttachComponent rejects transforms; its owner and
    // created flag are therefore set by hand.
    auto t = std::make_unique<Transform>();
    transform_ = t.get();
    transform_->owner_ = this;
    transform_->created_ = true;
    components_.push_back(std::move(t));
}

SceneObject::~SceneObject() {
    // Children first, then components, so nothing outlives what it hangs under.
    children_.clear();
    components_.clear();
}

SceneObject* SceneObject::Create(std::string name) {
    return Create(std::move(name), Runtime::Current().GetScenes().GetActiveScene());
}

SceneObject* SceneObject::Create(std::string name, Scene& scene) {
    std::unique_ptr<SceneObject> o(new SceneObject(std::move(name)));
    SceneObject* raw = o.get();
    raw->scene_ = &scene;
    scene.roots_.push_back(std::move(o));
    // Needs the scene link set above, because a root is active only in a loaded scene.
    raw->activeInHierarchy_ = raw->ComputeActiveInHierarchy();
    return raw;
}

SceneObject* SceneObject::Create(std::string name, SceneObject* parent) {
    if (parent == nullptr) return Create(std::move(name));
    std::unique_ptr<SceneObject> o(new SceneObject(std::move(name)));
    SceneObject* raw = o.get();
    raw->scene_ = parent->scene_;
    raw->parent_ = parent;
    parent->children_.push_back(std::move(o));
    raw->activeInHierarchy_ = raw->ComputeActiveInHierarchy();
    return raw;
}

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer >= kLayerCount) throw std::out_of_range("scene object layer must be 0-31");
    layer_ = layer;
}

bool SceneObject::ComputeActiveInHierarchy() const {
    if (!activeSelf_ || activationSuspended_) return false;
    // Reads the parent's cached flag instead of walking up, so a parent must be refreshed before
    // its children. A child switched on under an inactive parent yields false.
    if (parent_ != nullptr) return parent_->activeInHierarchy_;
    return scene_ != nullptr && scene_->IsLoaded();
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    Lifecycle::RefreshActive(*this);
}

void SceneObject::SetActivationSuspended(bool suspended) {
    if (activationSuspended_ == suspended) return;
    activationSuspended_ = suspended;
    Lifecycle::RefreshActive(*this);
}

Component* SceneObject::AttachComponent(std::unique_ptr<Component> component) {
    if (!component) return nullptr;
    if (dynamic_cast<Transform*>(component.get()) != nullptr) {
        Log::Error("A scene object has exactly one transform; another cannot be added", this);
        return nullptr;
    }
    Component* raw = component.get();
    // The owner must be set before the attach call below, which receives only the component.
    raw->owner_ = this;
    components_.push_back(std::move(component));
    Lifecycle::OnComponentAttached(*raw);
    return raw;
}

SceneObject* SceneObject::FindChild(const std::string& name) const {
    for (const auto& c : children_) {
        if (c->GetName() == name) return c.get();
    }
    return nullptr;
}

std::vector<std::unique_ptr<SceneObject>>& SceneObject::SiblingList() {
    // A root is looked up through its scene, so an object without a parent must have one.
    return parent_ ? parent_->children_ : scene_->roots_;
}

bool SceneObject::IsDescendantOf(const SceneObject* ancestor) const {
    // The walk starts at the parent, so an object is not its own descendant; SetParent tests that
    // case separately.
    for (const SceneObject* p = parent_; p != nullptr; p = p->parent_) {
        if (p == ancestor) return true;
    }
    return false;
}

SceneObject* SceneObject::GetRoot() {
    SceneObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

void SceneObject::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& c : children_) c->SetSceneRecursive(scene);
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
    if (parent == parent_ || IsDestroyed()) return;
    // A cycle would leave the subtree owning itself, cut off from its scene and never freed.
    if (parent == this || (parent && parent->IsDescendantOf(this))) {
        Log::Error("Cannot parent scene object '" + GetName() + "' under itself or one of its descendants", this);
        return;
    }
    // Read before the move, while the old parent chain still defines the world placement.
    const glm::vec3 worldPosition = transform_->GetPosition();
    const glm::quat worldRotation = transform_->GetRotation();
    const glm::vec3 worldScale = transform_->GetLossyScale();

    // Must be fetched while the parent link still names the old parent, as that link selects the
    // list.
    auto& from = SiblingList();
    auto it = std::find_if(from.begin(), from.end(), [this](const auto& p) { return p.get() == this; });
    // Ownership is taken out first; erasing a filled entry would destroy this object.
    std::unique_ptr<SceneObject> self = std::move(*it);
    from.erase(it);

    if (parent != nullptr) {
        parent_ = parent;
        // The new parent may belong to another scene, so the whole subtree is switched over.
        // Without a parent, the object stays in its present scene.
        SetSceneRecursive(parent->scene_);
        parent->children_.push_back(std::move(self));
    } else {
        parent_ = nullptr;
        scene_->roots_.push_back(std::move(self));
    }

    if (worldPositionStays) {
        transform_->SetPosition(worldPosition);
        transform_->SetRotation(worldRotation);
        glm::vec3 parentScale = parent ? parent->transform_->GetLossyScale() : glm::vec3(1.0f);
        glm::vec3 local = worldScale;
        // World scale 2 under a parent scale of 4 gives a local scale of 0.5. An axis where the
        // parent's scale is zero cannot be divided, so the world value is used as it is.
        for (int i = 0; i < 3; ++i) local[i] = parentScale[i] != 0.0f ? worldScale[i] / parentScale[i] : worldScale[i];
        transform_->SetLocalScale(local);
    }
    // Comes last, so hooks triggered by a change of active state see the final parent and
    // placement.
    Lifecycle::RefreshActive(*this);
}

int SceneObject::GetSiblingIndex() const {
    const auto& list = const_cast<SceneObject*>(this)->SiblingList();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) return static_cast<int>(i);
    }
    return -1;
}

void SceneObject::SetSiblingIndex(int index) {
    auto& list = SiblingList();
    int current = GetSiblingIndex();
    if (current < 0) return;
    int last = static_cast<int>(list.size()) - 1;
    // Negative or too large indexes mean the last place: with four siblings, both -1 and 9 become
    // 3.
    int target = (index < 0 || index > last) ? last : index;
    if (target == current) return;
    std::unique_ptr<SceneObject> self = std::move(list[current]);
    list.erase(list.begin() + current);
    // The target is the final index and needs no adjustment for the removal: moving A to 2 in [A,
    // B, C, D] leaves [B, C, D], then gives [B, C, A, D].
    list.insert(list.begin() + target, std::move(self));
}

void SceneObject::MarkPersistent() {
    SceneObject* root = GetRoot();
    if (root != this) {
        Log::Warning("Only root objects can be marked persistent; marking the root '" + root->GetName() + "' instead",
                     this);
    }
    Scene& persistent = Runtime::Current().GetScenes().GetPersistentScene();
    // Returning early also keeps the root's place among the persistent roots on a repeated call.
    if (root->scene_ == &persistent) return;
    auto& from = root->scene_->roots_;
    auto it = std::find_if(from.begin(), from.end(), [root](const auto& p) { return p.get() == root; });
    std::unique_ptr<SceneObject> self = std::move(*it);
    from.erase(it);
    // The children travel with their root, so the scene link is rewritten throughout the tree.
    root->SetSceneRecursive(&persistent);
    persistent.roots_.push_back(std::move(self));
}

}  // namespace Engine
