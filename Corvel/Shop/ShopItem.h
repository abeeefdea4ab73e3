#pragma once
#include <string>

#include "Corvel/Inventory/IInventoryItem.h"
#include "Engine/Content/Asset.h"

namespace Ombrix::Corvel::Shop {

// One rung of a shop ladder: the inventory id it unlocks and its price in money.
class ShopItem : public Engine::Asset, public Inventory::IInventoryItem {
public:
    std::string UniqueId;
    int Cost = 0;

    std::string GetUniqueId() const override { return UniqueId; }
};

}  // namespace Ombrix::Corvel::Shop
