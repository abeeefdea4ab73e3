/*
 * Gives a data point its name and a printable form, which the selector uses in its error log;
 * without an item the name is empty but the print says so.
 */
#include "Corvel/Selectors/DisplayableSelectorData.h"

#include "Corvel/Inventory/DisplayableInventoryItem.h"

namespace Ombrix::Corvel::UI {

std::string DisplayableSelectorData::Name() const {
    if (Item == nullptr) return "";
    if (const auto* asset = dynamic_cast<const Inventory::DisplayableInventoryItem*>(Item.get())) return asset->GetName();
    return Item->GetUniqueId();
}

std::ostream& operator<<(std::ostream& out, const DisplayableSelectorData& data) {
    return out << (data.Item ? "'" + data.Name() + "'" : std::string("no item"));
}

}  // namespace Ombrix::Corvel::UI
