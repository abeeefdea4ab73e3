/*
 * Fills one street spot with a level's number and house. SetLevel updates the marker, gives back
 * the previous house, loads the new one and takes an instance of its template from the object
 * pool. UpdateCurrentLevel touches the marker alone, so moving on by a level reloads no houses.
 * The spot owns its pooled instance until ReleaseHouse returns it.
 */
#include "Scripts/Saga/SagaHouseLocation.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Pooling/ObjectPool.h"
#include "Kerno/ResourceableAssets/ResourceAddress.h"
#include "Kerno/ResourceableAssets/Resourceables.h"
#include "Scripts/LidoroLevel.h"
#include "Scripts/Saga/SagaHouse.h"

namespace RA = Ombrix::Kerno::ResourceableAssets;

void SagaHouseLocation::SetLevel(const LidoroLevel* level, int index, int currentLevelIndex) {
    levelIndex = index;
    if (levelIndex <= 0) {
        Clear();
        return;
    }
    // The marker comes before the house, so a spot whose house fails to load still shows its
    // number.
    if (::SagaLevelMarker* marker = SagaLevelMarker.Get()) marker->SetLevel(levelIndex, currentLevelIndex);
    // The old house goes before the checks below; every early return then leaves the spot without
    // a house, not with the previous level's.
    ReleaseHouse();
    if (level == nullptr || !level->SageHouse) {
        Engine::Log::Error("Level " + (level ? level->GetName() : std::string("(none)")) + ": field SageHouse is not set; its map spot stays empty.", this);
        return;
    }
    ++houseLoads;
    std::shared_ptr<SagaHouse> house = RA::Resourceables::Load<SagaHouse>(RA::ResourceAddress(std::shared_ptr<RA::ResourceableAddressAsset>(level->SageHouse)));
    if (!house || !house->SagaHouseAsset) {
        Engine::Log::Error("Level " + level->GetName() + ": the map house " + level->SageHouse->GetName() +
                               (house ? " has no SagaHouseAsset" : " does not load") + "; its map spot stays empty.",
                           this);
        return;
    }
    Engine::SceneObject* parent = SagaHouseHolder.Get() ? SagaHouseHolder->GetSceneObject() : GetSceneObject();
    ++poolGets;
    Engine::SceneObject* instance = Engine::Runtime::Current().GetService<Engine::ObjectPool>().Get(house->SagaHouseAsset.get(), parent);
    sagaHouseAsset = Engine::Ref<Engine::SceneObject>(instance);
    // Held as long as the instance is in use, since that was made from this house's template.
    house_ = std::move(house);
}

void SagaHouseLocation::UpdateCurrentLevel(int currentLevelIndex) {
    if (levelIndex <= 0) {
        Clear();
        return;
    }
    if (::SagaLevelMarker* marker = SagaLevelMarker.Get()) marker->SetLevel(levelIndex, currentLevelIndex);
}

void SagaHouseLocation::Clear() {
    ReleaseHouse();
    if (::SagaLevelMarker* marker = SagaLevelMarker.Get()) marker->Clear();
}

void SagaHouseLocation::ReleaseHouse() {
    // The instance goes back to the pool before house_ lets go of its template. With no house held
    // this does nothing, so repeated calls are fine.
    if (Engine::SceneObject* house = sagaHouseAsset.Get()) Engine::Runtime::Current().GetService<Engine::ObjectPool>().Release(house);
    sagaHouseAsset = {};
    house_.reset();
}

ENGINE_CONTENT_TYPE(SagaHouseLocation) {
    type.Field("SagaHouseHolder", &SagaHouseLocation::SagaHouseHolder).Field("SagaLevelMarker", &SagaHouseLocation::SagaLevelMarker);
}
