#pragma once
#include "Corvel/Inventory/DisplayableInventoryItem.h"

namespace Ombrix::Corvel::Inventory {

// An amount of money: unlocking it adds the amount instead of storing an id.
class MoneyInventoryItem : public DisplayableInventoryItem {
public:
    int Amount = 0;

    // Editor reaction to a change of Amount: the id follows the asset's name and amount.
    void OnAmountChanged();
};

}  // namespace Ombrix::Corvel::Inventory
