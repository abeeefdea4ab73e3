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

    // Authoring: LocalBounds becomes the local box of the template DecorationAsset addresses.
    // False (after an error line, LocalBounds unchanged) when the address loads no template
    // with a DecorationAsset on its root.
    bool DecorationAssetChanged();

    // A DecorationAsset address that the resource locator does not resolve to a
    // DecorationAssetObject is a content error: such a decoration could never be shown.
    void LoadFromJson(const Engine::Json& json, Engine::LoadContext& ctx) override;
};
