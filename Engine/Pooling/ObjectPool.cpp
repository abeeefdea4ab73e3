#include "Engine/Pooling/ObjectPool.h"

#include <algorithm>

#include "Engine/Content/Template.h"
#include "Engine/Core/Destroy.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"

namespace Engine {

ObjectPool::ObjectPool(Runtime& runtime) : runtime_(runtime) {}

SceneObject* ObjectPool::Root() {
    if (SceneObject* root = root_.Get()) return root;
    SceneObject* root = SceneObject::Create("[Pool]");
    root->MarkPersistent();
    // Parked instances sleep: no hooks run on them while they wait.
    root->SetActive(false);
    root_ = root;
    return root;
}

SceneObject* ObjectPool::Get(const Template* source, SceneObject* parent) {
    if (source == nullptr || source->GetRoot() == nullptr) {
        Log::Error(source == nullptr ? "ObjectPool: no template to take an instance of." : "ObjectPool: the template is empty.");
        return nullptr;
    }
    List& list = lists_[source->GetId()];
    while (!list.free.empty()) {
        SceneObject* instance = list.free.back().Get();
        list.free.pop_back();
        // Destroyed while parked (a scene tear-down, a stray Destroy): never hand it out.
        if (instance == nullptr || instance->IsDestroyed()) continue;
        instance->SetParent(parent, false);
        instance->SetActive(true);
        return instance;
    }
    if (!list.source) list.source = const_cast<Template*>(source);
    SceneObject* instance = source->Instantiate(parent, false);
    if (instance == nullptr) return nullptr;
    ++list.created;
    owner_[instance] = {source->GetId(), Ref<SceneObject>(instance)};
    Purge();
    return instance;
}

void ObjectPool::Purge() {
    std::erase_if(owner_, [](const auto& entry) { return entry.second.second.Get() == nullptr; });
    std::erase_if(lists_, [](auto& entry) {
        const List& list = entry.second;
        if (list.source) return false;
        for (const Ref<SceneObject>& parked : list.free)
            if (SceneObject* o = parked.Get()) Destroy(o);
        return true;
    });
}

void ObjectPool::Release(SceneObject* instance) {
    if (instance == nullptr || instance->IsDestroyed()) return;
    const auto it = owner_.find(instance);
    if (it == owner_.end() || it->second.second.Get() != instance) {
        Log::Warning("ObjectPool: '" + instance->GetName() + "' is not a pooled instance; it is destroyed instead.", instance);
        Destroy(instance);
        return;
    }
    const auto found = lists_.find(it->second.first);
    if (found == lists_.end()) {
        // Its template was unloaded meanwhile: nothing will ask for this instance again.
        Destroy(instance);
        return;
    }
    List& list = found->second;
    const bool alreadyFree = std::any_of(list.free.begin(), list.free.end(), [&](const Ref<SceneObject>& r) { return r.Get() == instance; });
    if (alreadyFree) return;
    instance->SetActive(false);
    instance->SetParent(Root(), false);
    list.free.emplace_back(instance);
}

int ObjectPool::CountFree(const Template* source) const {
    const auto it = source != nullptr ? lists_.find(source->GetId()) : lists_.end();
    if (it == lists_.end()) return 0;
    return static_cast<int>(std::count_if(it->second.free.begin(), it->second.free.end(),
                                          [](const Ref<SceneObject>& r) { return r.Get() != nullptr && !r.Get()->IsDestroyed(); }));
}

int ObjectPool::CountCreated(const Template* source) const {
    const auto it = source != nullptr ? lists_.find(source->GetId()) : lists_.end();
    return it == lists_.end() ? 0 : it->second.created;
}

}  // namespace Engine
