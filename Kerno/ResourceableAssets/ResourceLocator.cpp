/*
 * Loads the table of addresses and answers lookups in it, then has the asset database load or copy
 * what the found location holds. Loading reports repeated addresses and drops the old index; the
 * first Find afterwards builds a new one. LoadInternal and InstantiateInternal both go through
 * Find and do the untyped work behind the header's templates.
 */
#include "Kerno/ResourceableAssets/ResourceLocator.h"

#include "Engine/Content/AssetDatabase.h"
#include "Engine/Content/EnumNames.h"
#include "Engine/Content/Template.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Destroy.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"

namespace RA = Ombrix::Kerno::ResourceableAssets;

// Nothing reads the value; its initialiser is there to register the enum's content names.
[[maybe_unused]] static const bool kResourceTypeNames =
    Engine::EnumNames<RA::ResourceType>::Set({{"DataAsset", RA::ResourceType::DataAsset}, {"Template", RA::ResourceType::Template}});

ENGINE_CONTENT_TYPE(RA::ResourceLocatorEntry) {
    type.Field("location", &RA::ResourceLocatorEntry::location)
        .Field("type", &RA::ResourceLocatorEntry::type)
        .Field("address", &RA::ResourceLocatorEntry::address);
}

ENGINE_CONTENT_TYPE(RA::ResourceLocator) {
    type.Base<Ombrix::Kerno::SingletonAsset<RA::ResourceLocator>>().Field("locationsForAssets", &RA::ResourceLocator::locationsForAssets);
}

namespace Ombrix::Kerno::ResourceableAssets {

void ResourceLocator::LoadFromJson(const Engine::Json& json, Engine::LoadContext& ctx) {
    Asset::LoadFromJson(json, ctx);
    std::unordered_map<ResourceAddress, std::size_t> seen;
    for (std::size_t i = 0; i < locationsForAssets.size(); ++i) {
        const ResourceAddress& a = locationsForAssets[i].address;
        // Entries without an address are not counted as duplicates of one another.
        if (a.IsNull()) continue;
        // emplace refuses a key already present, so with the same address in entries 0 and 2 the
        // error names entry 2.
        if (!seen.emplace(a, i).second) {
            ctx.Error(Engine::LoadContext::Join(Engine::LoadContext::Index("locationsForAssets", i), "address"),
                      "address " + a.ToString() + " is registered twice");
        }
    }
    // The index holds positions in the previous list, so it must go once the list has changed.
    index_.reset();
}

// For a repeated address emplace keeps the first position: entries 0 and 2 with one address both
// resolve to entry 0.
void ResourceLocator::BuildIndex() const {
    index_.emplace();
    for (std::size_t i = 0; i < locationsForAssets.size(); ++i) index_->emplace(locationsForAssets[i].address, i);
}

// The result points into locationsForAssets and is valid only until that list changes or is
// reloaded.
const ResourceLocatorEntry* ResourceLocator::Find(const ResourceAddress& address) const {
    if (!index_) BuildIndex();
    auto it = index_->find(address);
    return it == index_->end() ? nullptr : &locationsForAssets[it->second];
}

std::shared_ptr<Engine::Object> ResourceLocator::LoadInternal(const ResourceAddress& address) const {
    // Rejected before the lookup, because an entry without an address is indexed under the null
    // key and would match.
    if (address.IsNull()) {
        Engine::Log::Error("Trying to load an asset with a NULL address", this);
        return nullptr;
    }
    const ResourceLocatorEntry* entry = Find(address);
    if (entry == nullptr) {
        Engine::Log::Error("Trying to load an asset with an address not registered in the Resourceable Assets " + address.ToString(), this);
        return nullptr;
    }
    return Engine::Runtime::Current().GetService<Engine::AssetDatabase>().LoadObject(entry->location);
}

Engine::SceneObject* ResourceLocator::InstantiateInternal(const ResourceAddress& address, Engine::Transform* parent,
                                                          bool worldPositionStays) const {
    if (address.IsNull()) {
        Engine::Log::Error("Trying to instantiate an asset with a NULL address", this);
        return nullptr;
    }
    const ResourceLocatorEntry* entry = Find(address);
    if (entry == nullptr) {
        Engine::Log::Error("Trying to instantiate an asset with an address not registered in the Resourceable Assets " + address.ToString(),
                           this);
        return nullptr;
    }
    auto templ = Engine::Runtime::Current().GetService<Engine::AssetDatabase>().Load<Engine::Template>(entry->location);
    // A location that yields no template gives none, with no log line from here.
    if (!templ) return nullptr;
    return templ->Instantiate(parent ? parent->GetSceneObject() : nullptr, worldPositionStays);
}

// Called by the header's Instantiate when the copy's root lacks the wanted component, so a failed
// call leaves no stray object in the scene.
void ResourceLocator::DiscardCopy(Engine::SceneObject* root) { Engine::DestroyNow(root); }

}  // namespace Ombrix::Kerno::ResourceableAssets
