#pragma once
#include <vector>

#include "Engine/Core/Ref.h"
#include "Scripts/Saga/SagaHouseLocation.h"

// One block of the street: its house spots in street order.
class SagaBlock : public Engine::Component {
public:
    std::vector<Engine::Ref<SagaHouseLocation>> HouseLocations;
};
