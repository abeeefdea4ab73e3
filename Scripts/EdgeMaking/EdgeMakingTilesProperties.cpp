/*
 * Registers an edge style's material in addition to what its base type registers.
 */
#include "Scripts/EdgeMaking/EdgeMakingTilesProperties.h"

#include "Engine/Content/TypeBuilder.h"

ENGINE_CONTENT_TYPE(EdgeMakingTilesProperties) {
    type.Base<Ombrix::Kerno::ResourceableAssets::SingleAddressResourceableSO>().Field("Material", &EdgeMakingTilesProperties::Material);
}
