/*
 * Binds the starting money and the starting items to content keys, so both can be set without
 * code.
 */
#include "Corvel/Inventory/InitialInventory.h"

#include "Engine/Content/TypeBuilder.h"

ENGINE_CONTENT_TYPE(Ombrix::Corvel::Inventory::InitialInventory) {
    using T = Ombrix::Corvel::Inventory::InitialInventory;
    type.Base<Engine::Asset>()
        .Field("InitialMoney", &T::InitialMoney)
        .Field("InitialUnlockedInventoryItems", &T::InitialUnlockedInventoryItems);
}
