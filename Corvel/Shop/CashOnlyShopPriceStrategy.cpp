/*
 * Answers false for any category, even when the player cannot afford the item, so this strategy
 * never offers a video instead.
 */
#include "Corvel/Shop/CashOnlyShopPriceStrategy.h"


#include "Engine/Content/TypeBuilder.h"

namespace Ombrix::Corvel::Shop {

bool CashOnlyShopPriceStrategy::IsRV([[maybe_unused]] const ShopCategory& shopCategory, [[maybe_unused]] bool canAfford) { return false; }

}  // namespace Ombrix::Corvel::Shop

ENGINE_CONTENT_TYPE(Ombrix::Corvel::Shop::CashOnlyShopPriceStrategy) { type.Base<Ombrix::Corvel::Shop::IShopPriceStrategy>(); }
