#pragma once
#include "Corvel/Inventory/IInventoryUpgradeStrategy.h"

// The items a player owns because of the levels completed: the rewards of the levels before the
// last completed one (that one's own reward does not count), in level order.
class LevelBasedInventoryUpgradeStrategy : public Ombrix::Corvel::Inventory::IInventoryUpgradeStrategy {
public:
    std::vector<std::shared_ptr<Ombrix::Corvel::Inventory::IInventoryItem>> GetItemsToUnlockOnUpdate(int lastCompletedLevelIndex) override;
};
