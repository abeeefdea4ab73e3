#pragma once
#include <memory>

#include "Engine/Core/Ref.h"
#include "Engine/Core/Transform.h"
#include "Scripts/Saga/SagaLevelMarker.h"

class LidoroLevel;
class SagaHouse;

// One house spot of the street: the level's map house (a pooled instance) and its marker.
class SagaHouseLocation : public Engine::Component {
public:
    Engine::Ref<Engine::Transform> SagaHouseHolder;
    Engine::Ref<::SagaLevelMarker> SagaLevelMarker;

    // A displayed number of 0 or less empties the spot. A level without a loadable map house
    // leaves the spot without a house (an error naming the level and field).
    void SetLevel(const LidoroLevel* level, int levelIndex, int currentLevelIndex);
    void UpdateCurrentLevel(int currentLevelIndex);
    void Clear();

    int GetLevelIndex() const { return levelIndex; }
    Engine::SceneObject* GetHouse() const { return sagaHouseAsset.Get(); }

    // Map houses loaded and pooled instances taken, over all spots (for the benchmark).
    static inline long long houseLoads = 0;
    static inline long long poolGets = 0;

private:
    void ReleaseHouse();

    Engine::Ref<Engine::SceneObject> sagaHouseAsset;
    std::shared_ptr<SagaHouse> house_;  // keeps the template of the pooled instance loaded
    int levelIndex = 0;
};
