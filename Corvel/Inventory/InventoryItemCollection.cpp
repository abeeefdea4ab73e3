/*
 * Gives checked index access and identity lookup over a shared list of items, and registers that
 * list as the content field "items".
 */
#include "Corvel/Inventory/InventoryItemCollection.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "Engine/Content/TypeBuilder.h"

namespace Ombrix::Corvel::Inventory {

IInventoryItem* InventoryItemCollection::operator[](int index) const {
    // Negative values are rejected before the unsigned cast below; an empty list rejects even
    // index 0.
    if (index < 0 || index >= Count()) {
        throw std::out_of_range("item index " + std::to_string(index) + " outside a collection of " + std::to_string(Count()));
    }
    return items[static_cast<std::size_t>(index)].get();
}

bool InventoryItemCollection::Contains(const IInventoryItem* item) const {
    // Compares addresses, so a different object with the same id does not count.
    return std::any_of(items.begin(), items.end(), [item](const auto& i) { return i.get() == item; });
}

}  // namespace Ombrix::Corvel::Inventory

ENGINE_CONTENT_TYPE(Ombrix::Corvel::Inventory::InventoryItemCollection) {
    using T = Ombrix::Corvel::Inventory::InventoryItemCollection;
    type.Base<Engine::Asset>().Field("items", &T::items);
}
