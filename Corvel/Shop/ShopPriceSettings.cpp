/*
 * Registers the price settings asset, so content can replace the default strategy by its field
 * name.
 */
#include "Corvel/Shop/ShopPriceSettings.h"

#include "Engine/Content/TypeBuilder.h"

ENGINE_CONTENT_TYPE(Ombrix::Corvel::Shop::ShopPriceSettings) {
    using T = Ombrix::Corvel::Shop::ShopPriceSettings;
    type.Base<Ombrix::Kerno::SettingsAsset<T>>().Field("shopPriceStrategy", &T::shopPriceStrategy);
}
