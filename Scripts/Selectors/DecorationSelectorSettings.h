#pragma once
#include <memory>
#include <vector>

#include "Corvel/Inventory/DisplayableInventoryItem.h"
#include "Kerno/SettingsAsset.h"

// The decoration categories in the order the decoration strips list them.
class DecorationSelectorSettings : public Ombrix::Kerno::SettingsAsset<DecorationSelectorSettings> {
public:
    std::vector<std::shared_ptr<Ombrix::Corvel::Inventory::DisplayableInventoryItem>> CategoryOrder;

    // Position of a category in CategoryOrder; -1 when it is not listed.
    int IndexOf(const Ombrix::Corvel::Inventory::DisplayableInventoryItem* category) const;
};
