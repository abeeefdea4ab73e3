/*
 * Finds item collections by name and works out which collection an item id belongs to. The map
 * sorts by name, so loading also records the order in which the content lists the collections, and
 * the category search follows that order first.
 */
#include "Corvel/Inventory/ItemCollectionRepository.h"

#include <algorithm>

#include "Engine/Content/TypeBuilder.h"

namespace Ombrix::Corvel::Inventory {

InventoryItemCollection* ItemCollectionRepository::GetCollection(const std::string& type) const {
    InventoryItemCollection* collection = nullptr;
    TryGetCollection(type, collection);
    return collection;
}

// The result tells whether the name is present: a name mapped to a null pointer gives true with a
// null collection.
bool ItemCollectionRepository::TryGetCollection(const std::string& type, InventoryItemCollection*& collection) const {
    auto it = collectionsByType.find(type);
    collection = it == collectionsByType.end() ? nullptr : it->second.get();
    return it != collectionsByType.end();
}

std::string ItemCollectionRepository::GetItemCategory(const std::string& itemId) const {
    auto holds = [&](const std::string& name) {
        const InventoryItemCollection* collection = GetCollection(name);
        if (collection == nullptr) return false;
        // Null entries in a collection are passed over.
        return std::any_of(collection->begin(), collection->end(), [&](const auto& item) { return item && item->GetUniqueId() == itemId; });
    };
    for (const std::string& name : authoredOrder_) {
        if (holds(name)) return name;
    }
    // Second pass, for names that loading did not record; the others have been searched already.
    for (const auto& entry : collectionsByType) {
        const std::string& name = entry.first;
        if (std::find(authoredOrder_.begin(), authoredOrder_.end(), name) == authoredOrder_.end() && holds(name)) return name;
    }
    return {};
}

void ItemCollectionRepository::LoadFromJson(const Engine::Json& json, Engine::LoadContext& ctx) {
    Asset::LoadFromJson(json, ctx);
    // Cleared before the early return, so a reload neither appends to the old order nor keeps it.
    authoredOrder_.clear();
    const auto collections = json.find("collectionsByType");
    if (collections == json.end() || !collections->is_object()) return;
    for (const auto& entry : collections->items()) authoredOrder_.push_back(entry.key());
}

}  // namespace Ombrix::Corvel::Inventory

ENGINE_CONTENT_TYPE(Ombrix::Corvel::Inventory::ItemCollectionRepository) {
    using T = Ombrix::Corvel::Inventory::ItemCollectionRepository;
    type.Base<Engine::Asset>().Field("collectionsByType", &T::collectionsByType);
}
