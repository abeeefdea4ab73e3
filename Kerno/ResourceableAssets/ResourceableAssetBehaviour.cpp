/*
 * Registers the template base as abstract, so concrete components must derive from it.
 */
#include "Kerno/ResourceableAssets/ResourceableAssetBehaviour.h"

#include "Engine/Content/TypeBuilder.h"

namespace RA = Ombrix::Kerno::ResourceableAssets;

ENGINE_CONTENT_TYPE(RA::ResourceableAssetBehaviour) { type.Base<Engine::Component>().Abstract(); }
