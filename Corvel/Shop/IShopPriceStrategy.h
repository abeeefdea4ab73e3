#pragma once
#include "Engine/Core/Object.h"

namespace Ombrix::Corvel::Shop {

class ShopCategory;

// Decides whether a category's next item is paid by a rewarded video or with money. Strategies
// are inline records of the price settings, hence engine objects.
class IShopPriceStrategy : public Engine::Object {
public:
    virtual bool IsRV(const ShopCategory& shopCategory, bool canAfford) = 0;
};

}  // namespace Ombrix::Corvel::Shop
