#pragma once
#include <string>
#include <vector>

#include "Corvel/Selectors/DisplayableSelectorData.h"

namespace Engine {
class Object;
}
namespace Ombrix::Corvel::Inventory {
class InventoryItemCollection;
}

// Data point lists built from an item collection and the player's inventory.
class SelectorDataLists {
public:
    // The named collection of the inventory's repository; null after an error naming it.
    static Ombrix::Corvel::Inventory::InventoryItemCollection* FindCollection(const std::string& name, const Engine::Object* context);
    // Owned items first (oldest unlock first), then the others in collection order, locked.
    static std::vector<Ombrix::Corvel::UI::DisplayableSelectorData> OwnedFirst(const Ombrix::Corvel::Inventory::InventoryItemCollection& collection);
    // Every item in collection order, locked unless owned.
    static std::vector<Ombrix::Corvel::UI::DisplayableSelectorData> InCollectionOrder(const Ombrix::Corvel::Inventory::InventoryItemCollection& collection);
    // The scroll position that brings list entry `index` of `count` to the middle of five
    // visible slots; 0 when the whole list fits (or the entry is not in it).
    static float MiddleSlotPosition(int index, int count);
};
