/*
 * Fills a shop tab with buttons from the global shop settings and handles purchases made through
 * them. Populate creates the buttons and remembers which item each one stands for; a click finds
 * that item again and goes through HandleButtonClick to HandleLockedItem if it is not yet owned.
 * Ownership and money live in the shared inventory, which is fetched anew at each step and may be
 * absent.
 */
#include "Scripts/Shop/ShopTabPanel.h"

#include <algorithm>
#include <string>
#include <vector>

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Destroy.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Kerno/UI/AutoDisposeMessage.h"
#include "Scripts/LidoroInventory.h"
#include "Scripts/Shop/ShopSettings.h"

// Appends without clearing earlier buttons, so it is meant to run once per panel.
void ShopTabPanel::Populate() {
    const ShopSettings* settings = ShopSettings::GlobalInstance();
    const ShopCategory* cat = settings ? settings->GetInventoryCaregory(category) : nullptr;
    if (cat == nullptr) {
        Engine::Log::Error("The shop settings have no category " + ShopCategoryTypeName(category) + "; the tab stays empty.", this);
        return;
    }
    // Sorted as a copy, because the settings are shared and const.
    std::vector<ShopItem> list = cat->items;
    // Stable, so equal prices keep their order from the settings: 30, 10, 30 becomes 10, then the
    // first 30, then the second.
    std::stable_sort(list.begin(), list.end(), [](const ShopItem& a, const ShopItem& b) { return a.price < b.price; });
    Engine::Log::Info("Populating shop tab panel " + ShopCategoryTypeName(category) + " with " + std::to_string(list.size()) + " items.", this);
    Engine::Template* buttonTemplate = cat->GetItemButtonTemplate();
    if (buttonTemplate == nullptr) return;  // reported when the settings loaded
    LidoroInventory* inventory = LidoroInventory::Instance();
    Engine::SceneObject* holder = contentHolder.Get() ? contentHolder->GetSceneObject() : GetSceneObject();
    for (const ShopItem& item : list) {
        Engine::SceneObject* instance = buttonTemplate->Instantiate(holder, false);
        ShopItemButton* button = instance ? instance->GetComponentInChildren<ShopItemButton>() : nullptr;
        if (button == nullptr) {
            Engine::Log::Error("The shop's button template for " + ShopCategoryTypeName(category) + " has no ShopItemButton.", this);
            if (instance) Engine::Destroy(instance);
            // Every item uses the same template, so the remaining ones would fail in the same way.
            return;
        }
        // The item pointer is used unchecked: ShopSettings drops entries without an item when it
        // loads.
        button->Setup(item.item->Icon, item.price, inventory != nullptr && inventory->IsUnlocked(item.GetInventoryItem()));
        button->OnClickEvent.AddListener([this](ShopItemButton* clicked) { OnItemButtonClick(clicked); }, this);
        itemButtonToItemMap.emplace_back(Engine::Ref<ShopItemButton>(button), item);
    }
}

void ShopTabPanel::OnItemButtonClick(ShopItemButton* shopItemButton) {
    auto it = std::find_if(itemButtonToItemMap.begin(), itemButtonToItemMap.end(),
                           [&](const auto& entry) { return entry.first.Get() == shopItemButton; });
    if (it == itemButtonToItemMap.end()) return;
    // A copy, so the purchase below does not depend on the entry staying in the map.
    const ShopItem item = it->second;
    HandleButtonClick(item);
    LidoroInventory* inventory = LidoroInventory::Instance();
    shopItemButton->SetLocked(inventory != nullptr && inventory->IsUnlocked(item.GetInventoryItem()));
}

void ShopTabPanel::HandleButtonClick(const ShopItem& item) {
    LidoroInventory* inventory = LidoroInventory::Instance();
    if (inventory == nullptr) {
        Engine::Log::Error("The shop cannot sell without the inventory.", this);
        return;
    }
    // Ownership is asked again at the click, since it may have changed after the button was made.
    if (!inventory->IsUnlocked(item.GetInventoryItem())) {
        HandleLockedItem(item.GetInventoryItem(), item.GetPrice());
    } else {
        inventory->MarkViewed(std::vector{item.GetInventoryItem()});
    }
}

void ShopTabPanel::HandleLockedItem(Ombrix::Corvel::Inventory::DisplayableInventoryItem* item, int price) {
    LidoroInventory* inventory = LidoroInventory::Instance();
    if (inventory == nullptr || item == nullptr) return;
    // Money equal to the price is enough: 100 buys an item costing 100 and leaves 0.
    if (inventory->GetCurrentMoney() < price) {
        if (auto* message = Ombrix::Kerno::UI::AutoDisposeMessage::Instance()) message->Show("Insufficient funds");
        return;
    }
    inventory->Unlock(std::vector{item});
    // Loaded prices are never negative, so for them this cannot add money.
    inventory->UpdateMoney(-price);
}

ENGINE_CONTENT_TYPE(ShopTabPanel) {
    type.Base<Ombrix::Kerno::UI::TabPanel>().Field("category", &ShopTabPanel::category).Field("contentHolder", &ShopTabPanel::contentHolder);
}
