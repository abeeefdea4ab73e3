#pragma once
#include <memory>

#include "Engine/Render/Texture2D.h"
#include "Kerno/ResourceableAssets/SingleAddressResourceableSO.h"

// One pool tile design, found through the tile item that is its address.
class DecorationTileObject : public Ombrix::Kerno::ResourceableAssets::SingleAddressResourceableSO {
public:
    std::shared_ptr<Engine::Texture2D> TileTexture;
};
