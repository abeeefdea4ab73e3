#include "Scripts/LidoroLevelController.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Log.h"
#include "Kerno/ResourceableAssets/Resourceables.h"
#include "Scripts/Pool/HouseHolder.h"

void LidoroLevelController::OnCreate() {
    LevelController::OnCreate();
}

void LidoroLevelController::OnSetupLevel() {
    using Ombrix::Kerno::ResourceableAssets::ResourceableAddressAsset;
    using Ombrix::Kerno::ResourceableAssets::ResourceAddress;
    using Ombrix::Kerno::ResourceableAssets::Resourceables;
    Ombrix::Kerno::BB::Blackboard& bb = GetLevelBlackboard();
    const LidoroLevel* level = bb.Get<LidoroLevel>();
    HouseHolder* holder = bb.Get<HouseHolder>();
    // A scene without a house holder plays its levels without models.
    if (level == nullptr || holder == nullptr) return;
    // The level's items are the addresses of its house and pool.
    auto addressOf = [](const auto& item) { return ResourceAddress(std::shared_ptr<ResourceableAddressAsset>(item)); };
    currentHouse = level->House ? Resourceables::Load<House>(addressOf(level->House)) : nullptr;
    currentPool = level->Pool ? Resourceables::Load<PoolObject>(addressOf(level->Pool)) : nullptr;
    if (!currentHouse || !currentPool) {
        holder->ClearModels();
        Engine::Log::Error(level->GetName() + " names no loadable House and PoolObject; it plays without models.", this);
        return;
    }
    holder->PlaceModels(*currentHouse, *currentPool, bb);
}

ENGINE_CONTENT_TYPE(LidoroLevelController) {
    type.Base<Ombrix::Corvel::Levels::LevelController<LidoroLevelController, LidoroLevel, LidoroInventory>>();
}
