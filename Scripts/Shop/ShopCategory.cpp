#include "Scripts/Shop/ShopCategory.h"

#include "Engine/Content/TypeBuilder.h"

namespace {

void DescribeShopCategory(Engine::TypeBuilder<ShopCategory>& type) {
    type.Field("categoryType", &ShopCategory::categoryType)
        .Field("itemButtonTemplate", &ShopCategory::itemButtonTemplate)
        .Field("items", &ShopCategory::items);
}

// Registered under a name of its own: the framework's ladder asset is "ShopCategory" in content.
[[maybe_unused]] const bool kShopCategoryRegistered = Engine::TypeBuilder<ShopCategory>::Register(&DescribeShopCategory, "GameShopCategory");

}  // namespace
