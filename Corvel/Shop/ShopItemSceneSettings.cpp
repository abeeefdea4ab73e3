/*
 * Looks up scene settings by item and registers the list with the content system. Lookups compare
 * asset addresses and scan the list in order.
 */
#include "Corvel/Shop/ShopItemSceneSettings.h"

#include <algorithm>

#include "Engine/Content/TypeBuilder.h"

namespace Ombrix::Corvel::Shop {

std::vector<ShopItem*> ShopItemSceneSettings::Keys() const {
    std::vector<ShopItem*> keys;
    for (const auto& entry : shopItemSettings) {
        // Entries without an item are skipped, so callers may dereference each key. Entries A,
        // null, B, A give the keys A, B.
        if (entry.Key && std::find(keys.begin(), keys.end(), entry.Key.get()) == keys.end()) keys.push_back(entry.Key.get());
    }
    return keys;
}

ShopItemSceneSetting* ShopItemSceneSettings::operator[](const ShopItem* item) {
    if (item == nullptr) return nullptr;
    for (auto& entry : shopItemSettings) {
        // The first match wins, in line with Keys. The pointer aims into the vector, so it is
        // invalid once the list is resized.
        if (entry.Key.get() == item) return &entry.Value;
    }
    return nullptr;
}

bool ShopItemSceneSettings::ContainsKey(const ShopItem* item) const {
    return item != nullptr && std::any_of(shopItemSettings.begin(), shopItemSettings.end(), [&](const auto& e) { return e.Key.get() == item; });
}

}  // namespace Ombrix::Corvel::Shop

ENGINE_CONTENT_TYPE(Ombrix::Corvel::Shop::ShopItemSceneSettingsEntry) {
    using T = Ombrix::Corvel::Shop::ShopItemSceneSettingsEntry;
    type.Field("Key", &T::Key).Field("Value", &T::Value);
}

ENGINE_CONTENT_TYPE(Ombrix::Corvel::Shop::ShopItemSceneSettings) {
    using T = Ombrix::Corvel::Shop::ShopItemSceneSettings;
    type.Field("shopItemSettings", &T::shopItemSettings);
}
