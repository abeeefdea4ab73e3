/*
 * Finds an item in the ladder by object identity, not by content, and registers the category. A
 * null item matches the first empty level, if there is one.
 */
#include "Corvel/Shop/ShopCategory.h"

#include "Engine/Content/TypeBuilder.h"

namespace Ombrix::Corvel::Shop {

int ShopCategory::IndexOf(const ShopItem* item) const {
    for (std::size_t i = 0; i < Levels.size(); ++i) {
        if (Levels[i].get() == item) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace Ombrix::Corvel::Shop

ENGINE_CONTENT_TYPE(Ombrix::Corvel::Shop::ShopCategory) {
    using T = Ombrix::Corvel::Shop::ShopCategory;
    type.Base<Engine::Asset>().Field("AnalyticsCategory", &T::AnalyticsCategory).Field("Levels", &T::Levels);
}
