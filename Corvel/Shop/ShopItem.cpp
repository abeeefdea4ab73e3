/*
 * Registers ShopItem with the content system, so assets can supply its id and price.
 */
#include "Corvel/Shop/ShopItem.h"

#include "Engine/Content/TypeBuilder.h"

ENGINE_CONTENT_TYPE(Ombrix::Corvel::Shop::ShopItem) {
    using T = Ombrix::Corvel::Shop::ShopItem;
    type.Base<Engine::Asset>().Field("UniqueId", &T::UniqueId).Field("Cost", &T::Cost);
}
