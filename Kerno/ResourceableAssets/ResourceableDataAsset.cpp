/*
 * Registers the data asset base as abstract, for concrete assets to derive from.
 */
#include "Kerno/ResourceableAssets/ResourceableDataAsset.h"

#include "Engine/Content/TypeBuilder.h"

ENGINE_CONTENT_TYPE(Ombrix::Kerno::ResourceableAssets::ResourceableDataAsset) { type.Base<Engine::Asset>().Abstract(); }
