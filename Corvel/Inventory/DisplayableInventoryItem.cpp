/*
 * Binds an item's id and icon to content keys, on top of what its address asset base registers.
 */
#include "Corvel/Inventory/DisplayableInventoryItem.h"

#include "Engine/Content/TypeBuilder.h"

ENGINE_CONTENT_TYPE(Ombrix::Corvel::Inventory::DisplayableInventoryItem) {
    using T = Ombrix::Corvel::Inventory::DisplayableInventoryItem;
    type.Base<Ombrix::Kerno::ResourceableAssets::ResourceableAddressAsset>().Field("UniqueId", &T::UniqueId).Field("Icon", &T::Icon);
}
