#pragma once
#include "Corvel/Inventory/IDisplayableInventoryItem.h"
#include "Engine/Content/PersistentEvent.h"

namespace Ombrix::Corvel::Inventory {

// Raised by screens that announce an item.
using DisplayableInventoryItemEvent = Engine::PersistentEvent<const IDisplayableInventoryItem*>;

}  // namespace Ombrix::Corvel::Inventory
