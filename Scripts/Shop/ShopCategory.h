#pragma once
#include <memory>
#include <vector>

#include "Engine/Content/Template.h"
#include "Scripts/Shop/ShopCategoryType.h"
#include "Scripts/Shop/ShopItem.h"

// One tab of the game's shop: its type, the template of its item buttons and its items.
class ShopCategory {
public:
    ShopCategoryType categoryType = ShopCategoryType::Pool;
    std::shared_ptr<Engine::Template> itemButtonTemplate;
    std::vector<ShopItem> items;

    ShopCategoryType GetCategory() const { return categoryType; }
    Engine::Template* GetItemButtonTemplate() const { return itemButtonTemplate.get(); }
    const std::vector<ShopItem>& GetItems() const { return items; }
};
