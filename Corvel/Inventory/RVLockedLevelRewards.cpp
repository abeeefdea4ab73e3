/*
 * Registers the list of video-locked reward items as a field that content can fill.
 */
#include "Corvel/Inventory/RVLockedLevelRewards.h"

#include "Engine/Content/TypeBuilder.h"

ENGINE_CONTENT_TYPE(Ombrix::Corvel::Inventory::RVLockedLevelRewards) {
    using T = Ombrix::Corvel::Inventory::RVLockedLevelRewards;
    type.Base<Engine::Asset>().Field("RVLockedInventoryItems", &T::RVLockedInventoryItems);
}
