#pragma once
#include "Corvel/Inventory/Inventory.h"

// The game's inventory; creates itself under "[Singletons]" before the first scene loads.
class LidoroInventory : public Ombrix::Corvel::Inventory::Inventory<LidoroInventory> {
public:
    std::unique_ptr<Ombrix::Corvel::Inventory::IInventoryUpgradeStrategy> GetUpgradeStrategy() override;
};
