#pragma once
#include <memory>

#include "Engine/Render/Material.h"
#include "Kerno/ResourceableAssets/SingleAddressResourceableSO.h"

// One edge style, found through the edge item that is its address; also the item type of the
// "EdgeMakingTilesProperties" collection.
class EdgeMakingTilesProperties : public Ombrix::Kerno::ResourceableAssets::SingleAddressResourceableSO {
public:
    // Put on every edge tile of the pool.
    std::shared_ptr<Engine::Material> Material;
};
