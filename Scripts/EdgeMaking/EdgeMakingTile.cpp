/*
 * Registers a tile's references, authored position and final scale with the content system, each
 * under the name of its member.
 */
#include "Scripts/EdgeMaking/EdgeMakingTile.h"

#include "Engine/Content/TypeBuilder.h"

ENGINE_CONTENT_TYPE(EdgeMakingTile) {
    using T = EdgeMakingTile;
    type.Field("ParentTransform", &T::ParentTransform)
        .Field("TileTransform", &T::TileTransform)
        .Field("MeshFilter", &T::MeshFilter)
        .Field("MeshRenderer", &T::MeshRenderer)
        .Field("BasePosition", &T::BasePosition)
        .Field("BaseScale", &T::BaseScale);
}
