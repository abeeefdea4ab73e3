/*
 * Registers a wave's tile indices as its one content field.
 */
#include "Scripts/EdgeMaking/EdgeMakingTileWave.h"

#include "Engine/Content/TypeBuilder.h"

ENGINE_CONTENT_TYPE(EdgeMakingTileWave) { type.Field("TileIndexes", &EdgeMakingTileWave::TileIndexes); }
