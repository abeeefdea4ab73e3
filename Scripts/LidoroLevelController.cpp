/*
 * Places each level's house and pool, leaves out the phases that do not suit the level's kind and
 * loads the next level's models ahead. OnSetupLevel takes the level and the house holder from the
 * blackboard, keeps the loaded pair in members and passes it to the holder. OnUnusedAssetsUnloaded
 * starts the preload, a routine that spreads its loads over several frames and keeps the results
 * in nextHouse and nextPool.
 */
#include "Scripts/LidoroLevelController.h"

#include <algorithm>

#include "Corvel/Levels/LevelSeries.h"
#include "Corvel/Runner/PlayRunnerPhase.h"
#include "Corvel/Runner/SetupRunnerPhase.h"
#include "Engine/Content/AssetDatabase.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Log.h"
#include "Engine/Routines/Awaitables.h"
#include "Kerno/ResourceableAssets/ResourceLocator.h"
#include "Kerno/ResourceableAssets/Resourceables.h"
#include "Scripts/Pool/HouseHolder.h"

void LidoroLevelController::OnCreate() {
    LevelController::OnCreate();
}

namespace {

using Ombrix::Kerno::ResourceableAssets::ResourceableAddressAsset;
using Ombrix::Kerno::ResourceableAssets::ResourceAddress;
using Ombrix::Kerno::ResourceableAssets::Resourceables;

// The level's items are the addresses of its house and pool.
template <class T, class Item>
std::shared_ptr<T> LoadItem(const Item& item) {
    return item ? Resourceables::Load<T>(ResourceAddress(std::shared_ptr<ResourceableAddressAsset>(item))) : nullptr;
}

// Where the item's asset lies, "" when it names none.
template <class Item>
std::string LocationOf(const Item& item) {
    const auto* locator = Ombrix::Kerno::ResourceableAssets::ResourceLocator::GlobalInstance();
    if (!item || locator == nullptr) return {};
    const auto* entry = locator->Find(ResourceAddress(std::shared_ptr<ResourceableAddressAsset>(item)));
    return entry != nullptr ? entry->location : std::string();
}

}  // namespace

void LidoroLevelController::OnSetupLevel() {
    Ombrix::Kerno::BB::Blackboard& bb = GetLevelBlackboard();
    const LidoroLevel* level = bb.Get<LidoroLevel>();
    HouseHolder* holder = bb.Get<HouseHolder>();
    // A scene without a house holder plays its levels without models.
    if (level == nullptr || holder == nullptr) return;
    if (level->Runner) {
        // A runner level shows neither model, so the pair kept from the level before is let go
        // along with what the holder shows.
        currentHouse.reset();
        currentPool.reset();
        holder->ClearModels();
        return;
    }
    currentHouse = LoadItem<House>(level->House);
    currentPool = LoadItem<PoolObject>(level->Pool);
    // The two are placed only as a pair: if one is missing, the other is not shown either.
    if (!currentHouse || !currentPool) {
        holder->ClearModels();
        Engine::Log::Error(level->GetName() + " names no loadable House and PoolObject; it plays without models.", this);
        return;
    }
    holder->PlaceModels(*currentHouse, *currentPool, bb);
}

bool LidoroLevelController::IsPhaseLeftOut(const Ombrix::Corvel::Levels::BasePhase& phase) const {
    const LidoroLevel* level = GetCurrentLevel();
    const bool runnerLevel = level != nullptr && level->Runner;
    // The runner phases are known by their type and left out of ordinary levels, whatever
    // KeptInRunnerLevels says.
    if (dynamic_cast<const Ombrix::Corvel::Runner::SetupRunnerPhase*>(&phase) != nullptr ||
        dynamic_cast<const Ombrix::Corvel::Runner::PlayRunnerPhase*>(&phase) != nullptr) {
        return !runnerLevel;
    }
    // The other phases are left out only in runner levels, and there by the name of their scene
    // object: one not listed is skipped, and an empty list skips them all. Renaming such an object
    // therefore means changing the list too.
    return runnerLevel && std::find(KeptInRunnerLevels.begin(), KeptInRunnerLevels.end(), phase.GetSceneObject()->GetName()) ==
                              KeptInRunnerLevels.end();
}

void LidoroLevelController::OnUnusedAssetsUnloaded() {
    // A preload still under way is stopped first, as two at once would fill the same readAhead_
    // and next members.
    preload_.Stop();
    preload_ = StartRoutine(PreloadNextLevel());
}

Engine::Routine LidoroLevelController::PreloadNextLevel() {
    const Ombrix::Corvel::Levels::LevelSeries* series = settings ? settings->GetLevelSeries() : nullptr;
    // Null without a series, without a next level or when that level is of another type; there is
    // nothing to preload then.
    const auto* next = series ? dynamic_cast<const LidoroLevel*>(series->GetLevel(GetIndexOfNextLevel())) : nullptr;
    if (next == nullptr) co_return;
    co_await Engine::NextFrame{};
    // The parts come before the model, so that the load below finds them ready and costs less in
    // its own frame. An item without a location skips this step.
    co_await ReadAheadDependencies(LocationOf(next->House));
    nextHouse = LoadItem<House>(next->House);
    co_await Engine::NextFrame{};
    co_await ReadAheadDependencies(LocationOf(next->Pool));
    nextPool = LoadItem<PoolObject>(next->Pool);
    // Holds the parts read ahead until both models have been loaded, and only then lets them go.
    readAhead_.clear();
}

// The location is taken by value, so the routine has its own copy across its suspensions.
Engine::Routine LidoroLevelController::ReadAheadDependencies(std::string location) {
    if (location.empty()) co_return;
    auto& assets = Engine::Runtime::Current().GetService<Engine::AssetDatabase>();
    // A level seen before: its models' meshes and materials come one a frame, the models
    // themselves (then all found loaded) after them.
    for (const std::string& path : assets.KnownDependencies(location)) {
        // Loaded parts are passed over without waiting: of five paths with two loaded, the
        // read-ahead takes three frames.
        if (assets.IsLoaded(path)) continue;
        readAhead_.push_back(assets.LoadObject(path));
        co_await Engine::NextFrame{};
    }
}

ENGINE_CONTENT_TYPE(LidoroLevelController) {
    type.Base<Ombrix::Corvel::Levels::LevelController<LidoroLevelController, LidoroLevel, LidoroInventory>>().Field(
        "KeptInRunnerLevels", &LidoroLevelController::KeptInRunnerLevels);
}
