#pragma once
#include <vector>

#include "Engine/Core/Ref.h"
#include "Engine/UI/RectTransform.h"
#include "Kerno/UI/TabPanel.h"
#include "Scripts/Shop/ShopCategoryType.h"
#include "Scripts/Shop/ShopItem.h"
#include "Scripts/Shop/ShopItemButton.h"

// One tab of the shop: a button per item of its category, cheapest first, made once at start.
// A locked item is bought on a tap when the money suffices; an owned one is marked seen.
class ShopTabPanel : public Ombrix::Kerno::UI::TabPanel {
public:
    ShopCategoryType category = ShopCategoryType::Pool;
    Engine::Ref<Engine::RectTransform> contentHolder;

    void Populate();
    void OnItemButtonClick(ShopItemButton* shopItemButton);
    void HandleButtonClick(const ShopItem& item);
    void HandleLockedItem(Ombrix::Corvel::Inventory::DisplayableInventoryItem* item, int price);

    // The buttons made, in display order, with their items.
    const std::vector<std::pair<Engine::Ref<ShopItemButton>, ShopItem>>& GetItemButtons() const { return itemButtonToItemMap; }

protected:
    void OnStart() override { Populate(); }

private:
    std::vector<std::pair<Engine::Ref<ShopItemButton>, ShopItem>> itemButtonToItemMap;
};
