#pragma once
#include "Corvel/Shop/IShopPriceStrategy.h"

namespace Ombrix::Corvel::Shop {

// A video stands in whenever the player cannot pay.
class InfiniteRVShopPriceStrategy : public IShopPriceStrategy {
public:
    bool IsRV(const ShopCategory& shopCategory, bool canAfford) override;
};

}  // namespace Ombrix::Corvel::Shop
