#include "Scripts/Shop/ShopItem.h"

#include "Engine/Content/TypeBuilder.h"

namespace {

void DescribeShopItem(Engine::TypeBuilder<ShopItem>& type) {
    type.Field("item", &ShopItem::item).Field("price", &ShopItem::price).Field("displayableInventoryItem", &ShopItem::displayableInventoryItem);
}

// Registered under a name of its own: the framework's shop item asset is "ShopItem" in content.
[[maybe_unused]] const bool kShopItemRegistered = Engine::TypeBuilder<ShopItem>::Register(&DescribeShopItem, "GameShopItem");

}  // namespace
