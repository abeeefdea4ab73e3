#include "Scripts/LidoroInventory.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Runtime.h"
#include "Scripts/LevelBasedInventoryUpgradeStrategy.h"

std::unique_ptr<Ombrix::Corvel::Inventory::IInventoryUpgradeStrategy> LidoroInventory::GetUpgradeStrategy() {
    Engine::Log::Warning(
        "Using default implementation of the 'LidoroInventory.GetUpgradeStrategy()' framework method - which always returns new "
        "LevelBasedInventoryUpgradeStrategy(). Override if necessary.",
        this);
    return std::make_unique<LevelBasedInventoryUpgradeStrategy>();
}

ENGINE_CONTENT_TYPE(LidoroInventory) { type.Base<Ombrix::Corvel::Inventory::Inventory<LidoroInventory>>(); }

[[maybe_unused]] static const bool kCreateInventory =
    (Engine::Runtime::RegisterStartupHook("LidoroInventory", [] { LidoroInventory::AddInventoryOnSceneIfMissing(); }), true);
