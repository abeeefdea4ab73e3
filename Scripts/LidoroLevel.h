#pragma once
#include <memory>

#include "Corvel/Inventory/DisplayableInventoryItem.h"
#include "Corvel/Levels/Level.h"
#include "Engine/Render/Texture2D.h"
#include "Scripts/LidoroSkippablePhases.h"

// A pool job: the house and pool to build at, the map's house and customer, and the phases it
// skips. A runner level plays the runner on its own scene instead, with no house or pool.
class LidoroLevel : public Ombrix::Corvel::Levels::Level {
public:
    // Items whose addresses resolve to the level's House and PoolObject assets.
    std::shared_ptr<Ombrix::Corvel::Inventory::DisplayableInventoryItem> House;
    std::shared_ptr<Ombrix::Corvel::Inventory::DisplayableInventoryItem> SageHouse;
    std::shared_ptr<Ombrix::Corvel::Inventory::DisplayableInventoryItem> Pool;
    std::shared_ptr<Engine::Texture2D> CustomerIcon;
    LidoroSkippablePhases SkippablePhases;
    bool Runner = false;
};
