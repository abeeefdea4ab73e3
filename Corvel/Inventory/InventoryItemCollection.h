#pragma once
#include <memory>
#include <vector>

#include "Corvel/Inventory/DisplayableInventoryItem.h"
#include "Engine/Content/Asset.h"

namespace Ombrix::Corvel::Inventory {

// A named group of items (tiles, edge styles, decorations of one kind...), in list order.
class InventoryItemCollection : public Engine::Asset {
public:
    using Items = std::vector<std::shared_ptr<DisplayableInventoryItem>>;

    int Count() const { return static_cast<int>(items.size()); }
    // Throws std::out_of_range outside the list.
    IInventoryItem* operator[](int index) const;
    bool Contains(const IInventoryItem* item) const;

    Items::const_iterator begin() const { return items.begin(); }
    Items::const_iterator end() const { return items.end(); }

    Items items;
};

}  // namespace Ombrix::Corvel::Inventory
