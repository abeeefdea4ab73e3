#pragma once
#include <memory>

#include <glm/vec3.hpp>

#include "Corvel/Inventory/DisplayableInventoryItem.h"
#include "Engine/Math/Bounds.h"
#include "Kerno/ResourceableAssets/SingleAddressResourceableSO.h"

// One decoration the player may pick: its category (the key into the house's positions), the
// address of the asset holding its template, and its box in its own space.
class Decoration : public Ombrix::Kerno::ResourceableAssets::SingleAddressResourceableSO {
public:
    std::shared_ptr<Ombrix::Corvel::Inventory::DisplayableInventoryItem> DecorationCategory;
    std::shared_ptr<Ombrix::Corvel::Inventory::DisplayableInventoryItem> DecorationAsset;
    Engine::Bounds LocalBounds;
};
