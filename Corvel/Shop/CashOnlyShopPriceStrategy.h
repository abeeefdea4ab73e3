#pragma once
#include "Corvel/Shop/IShopPriceStrategy.h"

namespace Ombrix::Corvel::Shop {

// Every item costs money.
class CashOnlyShopPriceStrategy : public IShopPriceStrategy {
public:
    bool IsRV(const ShopCategory& shopCategory, bool canAfford) override;
};

}  // namespace Ombrix::Corvel::Shop
