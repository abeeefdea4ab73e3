/*
 * Asks for a video exactly when the player cannot afford the item, whatever the category; with
 * enough money the answer is false.
 */
#include "Corvel/Shop/InfiniteRVShopPriceStrategy.h"


#include "Engine/Content/TypeBuilder.h"

namespace Ombrix::Corvel::Shop {

bool InfiniteRVShopPriceStrategy::IsRV([[maybe_unused]] const ShopCategory& shopCategory, [[maybe_unused]] bool canAfford) { return !canAfford; }

}  // namespace Ombrix::Corvel::Shop

ENGINE_CONTENT_TYPE(Ombrix::Corvel::Shop::InfiniteRVShopPriceStrategy) { type.Base<Ombrix::Corvel::Shop::IShopPriceStrategy>(); }
