/*
 * Plain data that Inventory reads when it is created.
 */
#pragma once
#include <memory>
#include <vector>

#include "Corvel/Inventory/DisplayableInventoryItem.h"
#include "Engine/Content/Asset.h"

namespace Ombrix::Corvel::Inventory {

// What a new player owns.
class InitialInventory : public Engine::Asset {
public:
    int InitialMoney = 0;
    // Merged into the saved ids at each creation, so an item added here later also reaches
    // existing players; null entries are skipped.
    std::vector<std::shared_ptr<DisplayableInventoryItem>> InitialUnlockedInventoryItems;
};

}  // namespace Ombrix::Corvel::Inventory
