#pragma once
#include "Engine/Core/Component.h"

// Marks the root of a map house model.
class SagaHouseAsset : public Engine::Component {
public:
    void SetLevel(int, int) {}
};
