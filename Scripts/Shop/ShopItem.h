#pragma once
#include <memory>

#include "Corvel/Inventory/DisplayableInventoryItem.h"

// One item of the game's shop: what is sold and its price in money.
class ShopItem {
public:
    std::shared_ptr<Ombrix::Corvel::Inventory::DisplayableInventoryItem> item;
    int price = 0;
    std::shared_ptr<Ombrix::Corvel::Inventory::DisplayableInventoryItem> displayableInventoryItem;  // not consulted

    ShopItem() = default;
    ShopItem(std::shared_ptr<Ombrix::Corvel::Inventory::DisplayableInventoryItem> soldItem, int itemPrice)
        : item(std::move(soldItem)), price(itemPrice) {}

    Ombrix::Corvel::Inventory::DisplayableInventoryItem* GetInventoryItem() const { return item.get(); }
    int GetPrice() const { return price; }
};
