/*
 * Describes the ordered category list to the content system and finds a category's place in it by
 * object address, so an equal item held in another object gives -1.
 */
#include "Scripts/Selectors/DecorationSelectorSettings.h"

#include "Engine/Content/TypeBuilder.h"

ENGINE_CONTENT_TYPE(DecorationSelectorSettings) {
    type.Base<Ombrix::Kerno::SettingsAsset<DecorationSelectorSettings>>().Field("CategoryOrder", &DecorationSelectorSettings::CategoryOrder);
}

int DecorationSelectorSettings::IndexOf(const Ombrix::Corvel::Inventory::DisplayableInventoryItem* category) const {
    if (category == nullptr) return -1;
    for (std::size_t i = 0; i < CategoryOrder.size(); ++i) {
        if (CategoryOrder[i].get() == category) return static_cast<int>(i);
    }
    return -1;
}
