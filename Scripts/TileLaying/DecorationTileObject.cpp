/*
 * Registers the tile design's texture with the content system under the name TileTexture.
 */
#include "Scripts/TileLaying/DecorationTileObject.h"

#include "Engine/Content/TypeBuilder.h"

ENGINE_CONTENT_TYPE(DecorationTileObject) {
    type.Base<Ombrix::Kerno::ResourceableAssets::SingleAddressResourceableSO>().Field("TileTexture", &DecorationTileObject::TileTexture);
}
