/*
 * Registers the showroom controller with content, adding no fields of its own.
 */
#include "Scripts/Shop/LidoroShopSceneController.h"

#include "Engine/Content/TypeBuilder.h"

ENGINE_CONTENT_TYPE(LidoroShopSceneController) { type.Base<Ombrix::Corvel::Shop::ShopSceneController<LidoroInventory>>(); }
