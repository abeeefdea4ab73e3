/*
 * Hands out instances of templates and takes them back for reuse. Get first clears out the lists
 * of dead templates, then pops parked instances until it finds a live one, and instantiates a copy
 * when the list runs dry. Release looks up in owner_ which template an instance came from and
 * parks it under the inactive root. The map keys are bare addresses that can outlive their
 * objects, so the handles stored beside them decide what is still alive.
 */
#include "Engine/Pooling/ObjectPool.h"

#include <algorithm>

#include "Engine/Content/Template.h"
#include "Engine/Core/Destroy.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"

namespace Engine {

ObjectPool::ObjectPool(Runtime& runtime) : runtime_(runtime) {}

SceneObject* ObjectPool::Root() {
    // The root is made on first use, and made anew if the earlier one has been destroyed.
    if (SceneObject* root = root_.Get()) return root;
    SceneObject* root = SceneObject::Create("[Pool]");
    root->MarkPersistent();
    // Parked instances sleep: no hooks run on them while they wait.
    root->SetActive(false);
    root_ = root;
    return root;
}

void ObjectPool::DropGone() {
    for (auto it = lists_.begin(); it != lists_.end();) {
        if (it->second.source.IsAlive()) {
            ++it;
            continue;
        }
        for (const Ref<SceneObject>& parked : it->second.free) {
            if (SceneObject* instance = parked.Get(); instance != nullptr && !instance->IsDestroyed()) Destroy(instance);
        }
        // erase returns the next iterator, which is why the loop header does not advance and the
        // branch for live templates does so itself.
        it = lists_.erase(it);
    }
    // Instances still out keep their entry: released, they are destroyed, not parked.
    std::erase_if(owner_, [](const auto& entry) { return entry.second.second.Get() == nullptr; });
}

SceneObject* ObjectPool::Get(const Template* source, SceneObject* parent) {
    if (source == nullptr || source->GetRoot() == nullptr) {
        Log::Error(source == nullptr ? "ObjectPool: no template to take an instance of." : "ObjectPool: the template is empty.");
        return nullptr;
    }
    // Must come before the lookup: a new template at a dead one's address would otherwise find the
    // old list and receive its parked instances.
    DropGone();
    List& list = lists_[source];
    // A list just created by the lookup has an empty handle. The cast is needed because the handle
    // type refers to a non-const Template.
    if (!list.source.IsAlive()) list.source = const_cast<Template*>(source);
    while (!list.free.empty()) {
        SceneObject* instance = list.free.back().Get();
        list.free.pop_back();
        // Destroyed while parked (a scene tear-down, a stray Destroy): never hand it out.
        if (instance == nullptr || instance->IsDestroyed()) continue;
        // The instance leaves the inactive root before it is switched on, so it becomes active at
        // its new place.
        instance->SetParent(parent, false);
        instance->SetActive(true);
        return instance;
    }
    SceneObject* instance = source->Instantiate(parent, false);
    if (instance == nullptr) return nullptr;
    // Counts copies made, not instances handed out: Get, Release and Get again leave it at 1.
    ++list.created;
    owner_[instance] = {list.source, Ref<SceneObject>(instance)};
    return instance;
}

void ObjectPool::Release(SceneObject* instance) {
    if (instance == nullptr || instance->IsDestroyed()) return;
    const auto it = owner_.find(instance);
    // Finding the address is not enough, since a new object may lie where a destroyed instance
    // was. The handle must still lead to this very object.
    if (it == owner_.end() || it->second.second.Get() != instance) {
        Log::Warning("ObjectPool: '" + instance->GetName() + "' is not a pooled instance; it is destroyed instead.", instance);
        Destroy(instance);
        return;
    }
    const Template* source = it->second.first.Get();
    const auto found = source != nullptr ? lists_.find(source) : lists_.end();
    // A list found by address could belong to another template; comparing the handles settles it.
    if (found == lists_.end() || !(found->second.source == it->second.first)) {
        // Its template is gone: nothing will ask for this instance again.
        owner_.erase(it);
        Destroy(instance);
        return;
    }
    List& list = found->second;
    // Without this check a second release would list the instance twice, and two later Get calls
    // would hand the same object to two users.
    const bool alreadyFree = std::any_of(list.free.begin(), list.free.end(), [&](const Ref<SceneObject>& r) { return r.Get() == instance; });
    if (alreadyFree) return;
    instance->SetActive(false);
    instance->SetParent(Root(), false);
    list.free.emplace_back(instance);
}

int ObjectPool::CountFree(const Template* source) const {
    const auto it = lists_.find(source);
    if (it == lists_.end()) return 0;
    // Instances destroyed while parked stay in the list until Get pops them, so the live ones are
    // counted instead of taking the list's size.
    return static_cast<int>(std::count_if(it->second.free.begin(), it->second.free.end(),
                                          [](const Ref<SceneObject>& r) { return r.Get() != nullptr && !r.Get()->IsDestroyed(); }));
}

int ObjectPool::CountCreated(const Template* source) const {
    const auto it = lists_.find(source);
    return it == lists_.end() ? 0 : it->second.created;
}

}  // namespace Engine
