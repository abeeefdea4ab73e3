/*
 * Looks up shop categories by type and, while loading, strips their item lists down to entries
 * that have an item and a price of zero or more. The base class fills the fields from the JSON
 * first; the pass here then checks every category and reports what it drops through the load
 * context.
 */
#include "Scripts/Shop/ShopSettings.h"

#include <string>

#include "Engine/Content/LoadContext.h"
#include "Engine/Content/TypeBuilder.h"

const ShopCategory* ShopSettings::GetInventoryCaregory(ShopCategoryType categoryType) const {
    for (const ShopCategory& category : inventory) {
        if (category.categoryType == categoryType) return &category;
    }
    return nullptr;
}

void ShopSettings::LoadFromJson(const Engine::Json& json, Engine::LoadContext& ctx) {
    SettingsAsset::LoadFromJson(json, ctx);
    for (std::size_t c = 0; c < inventory.size(); ++c) {
        ShopCategory& category = inventory[c];
        const std::string path = "inventory[" + std::to_string(c) + "]";
        if (!category.itemButtonTemplate) ctx.Error(path + ".itemButtonTemplate", "no button template: the category shows no items");
        std::vector<ShopItem> kept;
        for (std::size_t i = 0; i < category.items.size(); ++i) {
            const ShopItem& item = category.items[i];
            const std::string itemPath = path + ".items[" + std::to_string(i) + "]";
            // Keeps nothing for a category without a template; the one error above stands for all
            // its items.
            if (!category.itemButtonTemplate) continue;
            if (!item.item) {
                ctx.Error(itemPath + ".item", "no item to sell; the entry is skipped");
            } else if (item.price < 0) {
                ctx.Error(itemPath + ".price", "negative price " + std::to_string(item.price) + "; the entry is skipped");
            } else {
                kept.push_back(item);
            }
        }
        // Replaced only after the loop, so the indices in errors match the loaded list: with entry
        // 1 dropped, entry 2 is still reported as items[2].
        category.items = std::move(kept);
    }
}

ENGINE_CONTENT_TYPE(ShopSettings) { type.Base<Ombrix::Kerno::SettingsAsset<ShopSettings>>().Field("inventory", &ShopSettings::inventory); }
