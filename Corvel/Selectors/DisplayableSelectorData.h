#pragma once
#include <cstddef>
#include <memory>
#include <ostream>
#include <string>

#include "Corvel/Inventory/IDisplayableInventoryItem.h"
#include "Corvel/Selectors/ISelectorButtonData.h"

namespace Ombrix::Corvel::UI {

// An inventory item offered by a selector, with its lock. Two data points are equal when they
// hold the same item object; the lock takes no part in equality, nor in the hash.
class DisplayableSelectorData : public ISelectorButtonData {
public:
    DisplayableSelectorData() = default;
    DisplayableSelectorData(std::shared_ptr<Inventory::IDisplayableInventoryItem> item, SelectorLockType lockType)
        : Item(std::move(item)), lockType_(lockType) {}

    std::shared_ptr<Inventory::IDisplayableInventoryItem> Item;

    // The item asset's object name, or the item's id for items that are not assets.
    std::string Name() const override;
    SelectorLockType LockType() const override { return lockType_; }
    void SetLockType(SelectorLockType lockType) { lockType_ = lockType; }

    bool operator==(const DisplayableSelectorData& other) const { return Item == other.Item; }
    std::size_t Hash() const { return std::hash<const void*>()(Item.get()); }

private:
    SelectorLockType lockType_ = SelectorLockType::None;
};

std::ostream& operator<<(std::ostream& out, const DisplayableSelectorData& data);

}  // namespace Ombrix::Corvel::UI
