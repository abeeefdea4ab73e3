/*
 * Derives a money item's id from its name and amount, and registers Amount as a content field.
 */
#include "Corvel/Inventory/MoneyInventoryItem.h"

#include <string>

#include "Engine/Content/TypeBuilder.h"

namespace Ombrix::Corvel::Inventory {

// The name "Coins" with Amount 50 gives "Money_Coins_50".
void MoneyInventoryItem::OnAmountChanged() { UniqueId = "Money_" + GetName() + "_" + std::to_string(Amount); }

}  // namespace Ombrix::Corvel::Inventory

ENGINE_CONTENT_TYPE(Ombrix::Corvel::Inventory::MoneyInventoryItem) {
    using T = Ombrix::Corvel::Inventory::MoneyInventoryItem;
    type.Base<Ombrix::Corvel::Inventory::DisplayableInventoryItem>().Field("Amount", &T::Amount);
}
