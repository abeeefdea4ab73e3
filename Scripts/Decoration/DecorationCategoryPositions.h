#pragma once
#include <memory>
#include <vector>

#include "Corvel/Inventory/DisplayableInventoryItem.h"
#include "Scripts/Decoration/DecorationPosition.h"

// A house's places for one decoration category: one entry of the map from category to
// positions, in the list form content writes.
struct DecorationCategoryPositions {
    std::shared_ptr<Ombrix::Corvel::Inventory::DisplayableInventoryItem> Category;
    std::vector<DecorationPosition> Positions;
};
