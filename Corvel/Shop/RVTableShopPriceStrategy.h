#pragma once
#include "Corvel/Shop/IShopPriceStrategy.h"

namespace Ombrix::Corvel::Shop {

// Alternates per category between money and video, as the saved RV table says.
class RVTableShopPriceStrategy : public IShopPriceStrategy {
public:
    bool IsRV(const ShopCategory& shopCategory, bool canAfford) override;
};

}  // namespace Ombrix::Corvel::Shop
