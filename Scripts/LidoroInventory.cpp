/*
 * Gives the inventory its level-based upgrade strategy and adds it to the scene at startup if it
 * is missing.
 */
#include "Scripts/LidoroInventory.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Runtime.h"
#include "Scripts/LevelBasedInventoryUpgradeStrategy.h"

// The game's choice, not a framework default: no note at start.
std::unique_ptr<Ombrix::Corvel::Inventory::IInventoryUpgradeStrategy> LidoroInventory::GetUpgradeStrategy() {
    return std::make_unique<LevelBasedInventoryUpgradeStrategy>();
}

ENGINE_CONTENT_TYPE(LidoroInventory) { type.Base<Ombrix::Corvel::Inventory::Inventory<LidoroInventory>>(); }

// The constant exists for its initializer, which registers the hook during static initialization;
// the comma then makes the value true.
[[maybe_unused]] static const bool kCreateInventory =
    (Engine::Runtime::RegisterStartupHook("LidoroInventory", [] { LidoroInventory::AddInventoryOnSceneIfMissing(); }), true);
