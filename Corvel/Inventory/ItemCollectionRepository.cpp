#include "Corvel/Inventory/ItemCollectionRepository.h"

#include "Engine/Content/TypeBuilder.h"

namespace Ombrix::Corvel::Inventory {

InventoryItemCollection* ItemCollectionRepository::GetCollection(const std::string& type) const {
    InventoryItemCollection* collection = nullptr;
    TryGetCollection(type, collection);
    return collection;
}

bool ItemCollectionRepository::TryGetCollection(const std::string& type, InventoryItemCollection*& collection) const {
    auto it = collectionsByType.find(type);
    collection = it == collectionsByType.end() ? nullptr : it->second.get();
    return it != collectionsByType.end();
}

std::string ItemCollectionRepository::GetItemCategory(const std::string& itemId) const {
    for (const auto& [name, collection] : collectionsByType) {
        if (!collection) continue;
        for (const auto& item : *collection) {
            if (item && item->GetUniqueId() == itemId) return name;
        }
    }
    return {};
}

}  // namespace Ombrix::Corvel::Inventory

ENGINE_CONTENT_TYPE(Ombrix::Corvel::Inventory::ItemCollectionRepository) {
    using T = Ombrix::Corvel::Inventory::ItemCollectionRepository;
    type.Base<Engine::Asset>().Field("collectionsByType", &T::collectionsByType);
}
