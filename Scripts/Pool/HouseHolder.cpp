/*
 * Replaces a level's models in a fixed order, because the pool's parent is known only through the
 * new house model. The blackboard is filled along the way, and a failure returns at once without
 * undoing earlier steps: when the pool fails, the house stays placed and registered.
 */
#include "Scripts/Pool/HouseHolder.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Destroy.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Kerno/BB/Blackboard.h"
#include "Scripts/Pool/House.h"
#include "Scripts/Pool/HouseController.h"
#include "Scripts/Pool/PoolController.h"
#include "Scripts/Pool/PoolObject.h"

ENGINE_CONTENT_TYPE(HouseHolder) { type.Base<Ombrix::Kerno::BB::StoredBehaviour>(); }

void HouseHolder::ClearModels() {
    Engine::SceneObject* holder = GetSceneObject();
    // Detaching is what lowers the child count and ends this loop; Destroy alone would leave the
    // child in place until the end of the frame.
    while (holder->GetChildCount() > 0) {
        Engine::SceneObject* old = holder->GetChild(holder->GetChildCount() - 1);
        old->SetActive(false);
        old->SetParent(nullptr, true);
        Engine::Destroy(old);
    }
}

bool HouseHolder::PlaceModels(House& house, PoolObject& pool, Ombrix::Kerno::BB::Blackboard& bb) {
    ClearModels();
    bb.Add(&house);
    HouseController* houseModel = house.InstantiateHouse(GetSceneObject());
    if (houseModel == nullptr) return false;
    bb.Add(houseModel);
    // The new house's places for decorations, per category.
    if (DecorationsController* decorations = houseModel->DecorationsController.Get()) {
        decorations->SetDecorationPositions(house.DecorationCategoryPositions);
    }
    Engine::SceneObject* poolHolder = houseModel->PoolHolder.Get();
    // Checked before the pool is created, so no pool is instantiated without its parent.
    if (poolHolder == nullptr) {
        Engine::Log::Error(house.GetName() + ": its HouseController has no PoolHolder.", houseModel);
        return false;
    }
    PoolController* poolModel = pool.InstantiatePool(poolHolder);
    if (poolModel == nullptr) return false;
    bb.Add(poolModel);
    return true;
}
