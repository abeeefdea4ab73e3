#pragma once
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Kerno/ResourceableAssets/ResourceLocatorEntry.h"
#include "Kerno/SingletonAsset.h"

namespace Ombrix::Kerno::ResourceableAssets {

// Maps every address to the location of its asset (the asset named "ResourceLocator"). The
// entries are content; nothing adds to them at run time.
class ResourceLocator : public SingletonAsset<ResourceLocator> {
public:
    std::vector<ResourceLocatorEntry> locationsForAssets;

    void LoadFromJson(const Engine::Json& json, Engine::LoadContext& ctx) override;

    // Null when the address is not registered.
    const ResourceLocatorEntry* Find(const ResourceAddress& address) const;

    // The asset registered under the address, as a T; none (after an error line) for a null or
    // unregistered address, none silently when the location holds nothing of that kind.
    template <class T>
    std::shared_ptr<T> Load(const ResourceAddress& address) const {
        return std::dynamic_pointer_cast<T>(LoadInternal(address));
    }
    // A copy of the template registered under the address, under `parent`; T is a component of
    // its root (or Engine::SceneObject for the root itself). None when the root has no T.
    template <class T>
    T* Instantiate(const ResourceAddress& address, Engine::Transform* parent, bool worldPositionStays) const {
        Engine::SceneObject* root = InstantiateInternal(address, parent, worldPositionStays);
        if (root == nullptr) return nullptr;
        if constexpr (std::is_same_v<T, Engine::SceneObject>) {
            return root;
        } else {
            T* t = root->GetComponent<T>();
            if (t == nullptr) DiscardCopy(root);
            return t;
        }
    }

private:
    std::shared_ptr<Engine::Object> LoadInternal(const ResourceAddress& address) const;
    Engine::SceneObject* InstantiateInternal(const ResourceAddress& address, Engine::Transform* parent, bool worldPositionStays) const;
    static void DiscardCopy(Engine::SceneObject* root);
    void BuildIndex() const;

    mutable std::optional<std::unordered_map<ResourceAddress, std::size_t>> index_;
};

}  // namespace Ombrix::Kerno::ResourceableAssets
