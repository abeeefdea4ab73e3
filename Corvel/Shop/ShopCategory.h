#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Corvel/Shop/ShopItem.h"
#include "Engine/Content/Asset.h"

namespace Ombrix::Corvel::Shop {

// An upgrade ladder: the player always buys the item after the highest one owned.
class ShopCategory : public Engine::Asset {
public:
    std::string AnalyticsCategory;
    std::vector<std::shared_ptr<ShopItem>> Levels;

    // Position of the item in the ladder, or -1.
    int IndexOf(const ShopItem* item) const;
};

}  // namespace Ombrix::Corvel::Shop
