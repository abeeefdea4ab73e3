/*
 * Registers the scene setting's three fields with the content system, so content can fill them by
 * name.
 */
#include "Corvel/Shop/ShopItemSceneSetting.h"

#include "Engine/Content/TypeBuilder.h"

ENGINE_CONTENT_TYPE(Ombrix::Corvel::Shop::ShopItemSceneSetting) {
    using T = Ombrix::Corvel::Shop::ShopItemSceneSetting;
    type.Field("ZoomData", &T::ZoomData).Field("ShopItemModel", &T::ShopItemModel).Field("ModelsToHide", &T::ModelsToHide);
}
