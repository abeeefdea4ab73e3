/*
 * Turns an item collection into selector entries, asking the player's inventory which items are
 * owned, and works out scroll positions for five-slot strips. Callers look the collection up first
 * and must check it for null before building a list. Without an inventory every item is listed as
 * locked.
 */
#include "Scripts/Selectors/SelectorDataLists.h"

#include <algorithm>

#include "Corvel/Inventory/InventoryItemCollection.h"
#include "Corvel/Inventory/ItemCollectionRepository.h"
#include "Engine/Core/Log.h"
#include "Scripts/LidoroInventory.h"

using Ombrix::Corvel::Inventory::InventoryItemCollection;
using Ombrix::Corvel::Inventory::InventoryItemSortOption;
using Ombrix::Corvel::UI::DisplayableSelectorData;
using Ombrix::Corvel::UI::SelectorLockType;

InventoryItemCollection* SelectorDataLists::FindCollection(const std::string& name, const Engine::Object* context) {
    LidoroInventory* inventory = LidoroInventory::Instance();
    auto* repository = inventory != nullptr ? inventory->GetItemCollectionRepository() : nullptr;
    InventoryItemCollection* collection = repository != nullptr ? repository->GetCollection(name) : nullptr;
    // A missing inventory, repository or collection all end here with the same error.
    if (collection == nullptr) {
        Engine::Log::Error("Selector: no item collection \"" + name + "\" in the inventory's collection repository", context);
    }
    return collection;
}

std::vector<DisplayableSelectorData> SelectorDataLists::OwnedFirst(const InventoryItemCollection& collection) {
    std::vector<DisplayableSelectorData> data;
    LidoroInventory* inventory = LidoroInventory::Instance();
    std::vector<InventoryItemCollection::Items::value_type> items;
    for (const auto& item : collection) {
        // Empty entries are dropped first, so neither the filter nor the lists below receive a
        // null item.
        if (item) items.push_back(item);
    }
    const auto owned = inventory != nullptr ? inventory->FilterUnlocked(items, InventoryItemSortOption::OldestFirs) : decltype(items){};
    for (const auto& item : owned) data.emplace_back(item, SelectorLockType::None);
    for (const auto& item : items) {
        // Whatever the filter did not return is locked. With items A, B, C and only C owned, the
        // result is C, then A and B locked.
        if (std::find(owned.begin(), owned.end(), item) == owned.end()) data.emplace_back(item, SelectorLockType::Progression);
    }
    return data;
}

std::vector<DisplayableSelectorData> SelectorDataLists::InCollectionOrder(const InventoryItemCollection& collection) {
    std::vector<DisplayableSelectorData> data;
    LidoroInventory* inventory = LidoroInventory::Instance();
    for (const auto& item : collection) {
        if (!item) continue;
        const bool owned = inventory != nullptr && inventory->IsUnlocked(item.get());
        data.emplace_back(item, owned ? SelectorLockType::None : SelectorLockType::Progression);
    }
    return data;
}

float SelectorDataLists::MiddleSlotPosition(int index, int count) {
    // Also keeps the divisor below above zero: count - 5 is at least 1 from here on.
    if (count <= 5 || index < 0) return 0.0f;
    // Two slots lie before the middle one, hence index - 2. For 9 entries, index 4 gives 2 / 4 =
    // 0.5; index 1 gives -0.25 and is clamped to 0, index 8 gives 1.5 and is clamped to 1.
    return std::clamp(static_cast<float>(index - 2) / static_cast<float>(count - 5), 0.0f, 1.0f);
}
