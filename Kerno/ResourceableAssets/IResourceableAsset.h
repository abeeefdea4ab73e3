#pragma once
#include "Kerno/ResourceableAssets/ResourceAddress.h"

namespace Ombrix::Kerno::ResourceableAssets {

// Something registered with the resource locator under an address.
class IResourceableAsset {
public:
    virtual ~IResourceableAsset() = default;
    virtual ResourceAddress GetAddress() const = 0;
};

}  // namespace Ombrix::Kerno::ResourceableAssets
