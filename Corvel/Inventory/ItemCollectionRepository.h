#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Corvel/Inventory/InventoryItemCollection.h"
#include "Engine/Content/Asset.h"

namespace Ombrix::Corvel::Inventory {

// The item collections by name.
class ItemCollectionRepository : public Engine::Asset {
public:
    // Null when no collection has that name.
    InventoryItemCollection* GetCollection(const std::string& type) const;
    InventoryItemCollection* operator[](const std::string& type) const { return GetCollection(type); }
    bool TryGetCollection(const std::string& type, InventoryItemCollection*& collection) const;

    // The name of the first collection holding an item with the id, in the content's order (then
    // collections added in code, by name); "" when none does.
    std::string GetItemCategory(const IInventoryItem& item) const { return GetItemCategory(item.GetUniqueId()); }
    std::string GetItemCategory(const std::string& itemId) const;

    void LoadFromJson(const Engine::Json& json, Engine::LoadContext& ctx) override;

    std::map<std::string, std::shared_ptr<InventoryItemCollection>> collectionsByType;

private:
    std::vector<std::string> authoredOrder_;
};

}  // namespace Ombrix::Corvel::Inventory
