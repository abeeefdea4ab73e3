#pragma once
#include "Kerno/BB/StoredBehaviour.h"

namespace Ombrix::Kerno::BB {
class Blackboard;
}
class House;
class PoolObject;

// Marks the scene object under which the level's house model is placed; puts itself on the
// level's blackboard.
class HouseHolder : public Ombrix::Kerno::BB::StoredBehaviour {
public:
    // The level set-up's placing: the previous models go, the house goes below this holder and
    // the pool below the house's PoolHolder; the assets and both models go on the blackboard.
    // False after an error line when a model could not be placed.
    bool PlaceModels(House& house, PoolObject& pool, Ombrix::Kerno::BB::Blackboard& bb);
    // Takes every child off the holder at once (switched off, destroyed at the end of the
    // frame): a set-up may run inside a callback of the old pool, which must not be deleted
    // under its own feet, yet nothing may find it after the set-up.
    void ClearModels();
};
