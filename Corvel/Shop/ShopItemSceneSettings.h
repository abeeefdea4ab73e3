#pragma once
#include <memory>
#include <vector>

#include "Corvel/Shop/ShopItem.h"
#include "Corvel/Shop/ShopItemSceneSetting.h"
#include "Engine/Core/Component.h"

namespace Ombrix::Corvel::Shop {

// One pair of the dictionary as content writes it: {"Key": item asset, "Value": setting}.
struct ShopItemSceneSettingsEntry {
    std::shared_ptr<ShopItem> Key;
    ShopItemSceneSetting Value;
};

// The shop scene's settings per item, in the order content lists them (a later entry for an item
// already listed is ignored).
class ShopItemSceneSettings : public Engine::Component {
public:
    std::vector<ShopItemSceneSettingsEntry> shopItemSettings;

    std::vector<ShopItem*> Keys() const;
    ShopItemSceneSetting* operator[](const ShopItem* item);
    bool ContainsKey(const ShopItem* item) const;
};

}  // namespace Ombrix::Corvel::Shop
