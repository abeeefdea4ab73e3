#pragma once
#include <memory>
#include <vector>

#include "Corvel/Inventory/IInventoryItem.h"

namespace Ombrix::Corvel::Inventory {

// Which items the player owns because of the progress made; passed through Unlock at each start.
class IInventoryUpgradeStrategy {
public:
    virtual ~IInventoryUpgradeStrategy() = default;
    virtual std::vector<std::shared_ptr<IInventoryItem>> GetItemsToUnlockOnUpdate(int lastCompletedLevelIndex) = 0;
};

}  // namespace Ombrix::Corvel::Inventory
