#pragma once
#include "Corvel/Inventory/IInventoryItem.h"

namespace Engine {
class Texture2D;
}

namespace Ombrix::Corvel::Inventory {

// An item with an icon to show in selectors and the shop.
class IDisplayableInventoryItem : public IInventoryItem {
public:
    virtual Engine::Texture2D* GetIcon() const = 0;
};

}  // namespace Ombrix::Corvel::Inventory
