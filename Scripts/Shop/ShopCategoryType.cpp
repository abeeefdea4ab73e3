/*
 * Ties each shop category to its content name and reads names back from that same table, so a new
 * category needs an entry here.
 */
#include "Scripts/Shop/ShopCategoryType.h"

#include "Engine/Content/EnumNames.h"

namespace {

[[maybe_unused]] const bool kShopCategoryNames = Engine::EnumNames<ShopCategoryType>::Set(
    {{"Pool", ShopCategoryType::Pool}, {"Yard", ShopCategoryType::Yard}, {"Props", ShopCategoryType::Props}});

}  // namespace

std::string ShopCategoryTypeName(ShopCategoryType type) { return Engine::EnumNames<ShopCategoryType>::NameOf(type); }
