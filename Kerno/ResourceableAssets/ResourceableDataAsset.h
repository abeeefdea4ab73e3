#pragma once
#include "Engine/Content/Asset.h"
#include "Kerno/ResourceableAssets/IResourceableAsset.h"

namespace Ombrix::Kerno::ResourceableAssets {

// Base of loadable data assets.
class ResourceableDataAsset : public Engine::Asset, public IResourceableAsset {
public:
    ResourceAddress GetAddress() const override { return {}; }
};

}  // namespace Ombrix::Kerno::ResourceableAssets
