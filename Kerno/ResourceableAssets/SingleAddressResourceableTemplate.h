/*
 * Gives a template's root component one address of its own; while no address asset is set,
 * GetAddress returns the null address.
 */
#pragma once
#include <memory>

#include "Kerno/ResourceableAssets/ResourceableAssetBehaviour.h"

namespace Ombrix::Kerno::ResourceableAssets {

class SingleAddressResourceableTemplate : public ResourceableAssetBehaviour {
public:
    std::shared_ptr<ResourceableAddressAsset> Address;

    ResourceAddress GetAddress() const override { return Address ? ResourceAddress(Address) : ResourceAddress(); }
};

}  // namespace Ombrix::Kerno::ResourceableAssets
