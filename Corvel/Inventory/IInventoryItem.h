#pragma once
#include <string>

namespace Ombrix::Corvel::Inventory {

// Anything the player can own, identified by a string id that the save data stores.
class IInventoryItem {
public:
    virtual ~IInventoryItem() = default;
    virtual std::string GetUniqueId() const = 0;
};

}  // namespace Ombrix::Corvel::Inventory
