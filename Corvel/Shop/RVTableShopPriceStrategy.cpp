/*
 * Takes the answer from the shared RV table and ignores affordability; asking about a category not
 * yet listed adds a money entry to the table.
 */
#include "Corvel/Shop/RVTableShopPriceStrategy.h"

#include "Corvel/Shop/ShopCategoryRVTable.h"
#include "Engine/Content/TypeBuilder.h"

namespace Ombrix::Corvel::Shop {

bool RVTableShopPriceStrategy::IsRV([[maybe_unused]] const ShopCategory& shopCategory, [[maybe_unused]] bool canAfford) { return ShopCategoryRVTable::Instance().GetWatchRV(shopCategory); }

}  // namespace Ombrix::Corvel::Shop

ENGINE_CONTENT_TYPE(Ombrix::Corvel::Shop::RVTableShopPriceStrategy) { type.Base<Ombrix::Corvel::Shop::IShopPriceStrategy>(); }
