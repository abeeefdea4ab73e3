#pragma once
#include <vector>

#include "Kerno/SettingsAsset.h"
#include "Scripts/Shop/ShopCategory.h"

// The game shop's tabs and their items.
class ShopSettings : public Ombrix::Kerno::SettingsAsset<ShopSettings> {
public:
    std::vector<ShopCategory> inventory;

    // The first category of that type, or null.
    const ShopCategory* GetInventoryCaregory(ShopCategoryType categoryType) const;
    // Leaves out items that cannot be sold (no item, a negative price), each with an error
    // naming the file and index; a category without a button template is an error too.
    void LoadFromJson(const Engine::Json& json, Engine::LoadContext& ctx) override;
};
