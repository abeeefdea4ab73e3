/*
 * Registers the address asset with no fields, since only its identity counts.
 */
#include "Kerno/ResourceableAssets/ResourceableAddressAsset.h"

#include "Engine/Content/TypeBuilder.h"

ENGINE_CONTENT_TYPE(Ombrix::Kerno::ResourceableAssets::ResourceableAddressAsset) { type.Base<Engine::Asset>(); }
