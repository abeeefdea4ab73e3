/*
 * Pays moneyValue into the inventory when GiefMoney, registered by name, is called; without an
 * inventory nothing happens.
 */
#include "Scripts/Economy/DebugMoney.h"

#include "Engine/Content/TypeBuilder.h"
#include "Scripts/LidoroInventory.h"

ENGINE_CONTENT_TYPE(DebugMoney) {
    type.Base<Engine::Component>().Field("moneyValue", &DebugMoney::moneyValue).Method("GiefMoney", &DebugMoney::GiefMoney);
}

void DebugMoney::GiefMoney() {
    if (LidoroInventory* inventory = LidoroInventory::Instance()) inventory->UpdateMoney(moneyValue);
}
