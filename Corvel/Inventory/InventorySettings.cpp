/*
 * Deletes saved progress keys straight from the current runtime's key-value store and registers
 * the three asset references of the settings as content fields.
 */
#include "Corvel/Inventory/InventorySettings.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Storage/StorageService.h"

namespace Ombrix::Corvel::Inventory {
namespace {
// Looked up on each call, so no reference outlives a change of runtime.
Engine::KeyValueStore& Store() { return Engine::Runtime::Current().GetService<Engine::StorageService>().Store(); }
}  // namespace

void InventorySettings::ClearInventory() { Store().DeleteKey(KeyInventory); }
void InventorySettings::ClearViewedInventory() { Store().DeleteKey(KeyViewedInventory); }
void InventorySettings::ClearMoney() { Store().DeleteKey(KeyMoney); }
// The index and the number shown to the player describe the same progress; deleting just one would
// leave them disagreeing.
void InventorySettings::ClearLastCompletedLevel() {
    Store().DeleteKey(KeyLastCompletedLevelIndex);
    Store().DeleteKey(KeyLastCompletedUserViewableLevelNumber);
}

}  // namespace Ombrix::Corvel::Inventory

ENGINE_CONTENT_TYPE(Ombrix::Corvel::Inventory::InventorySettings) {
    using T = Ombrix::Corvel::Inventory::InventorySettings;
    type.Base<Ombrix::Kerno::SettingsAsset<T>>()
        .Field("initialInventory", &T::initialInventory)
        .Field("rVLockedLevelRewards", &T::rVLockedLevelRewards)
        .Field("itemCollectionRepository", &T::itemCollectionRepository);
}
