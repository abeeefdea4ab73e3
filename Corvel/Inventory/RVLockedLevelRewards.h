#pragma once
#include <memory>
#include <vector>

#include "Corvel/Inventory/DisplayableInventoryItem.h"
#include "Engine/Content/Asset.h"

namespace Ombrix::Corvel::Inventory {

// Level rewards that need a rewarded video; content only.
class RVLockedLevelRewards : public Engine::Asset {
public:
    std::vector<std::shared_ptr<DisplayableInventoryItem>> RVLockedInventoryItems;
};

}  // namespace Ombrix::Corvel::Inventory
