#pragma once
#include <memory>

#include "Kerno/ResourceableAssets/ResourceableAssetBehaviour.h"

namespace Ombrix::Kerno::ResourceableAssets {

// A template found by two addresses together.
class DoubleTupleAddressResourceableTemplate : public ResourceableAssetBehaviour {
public:
    std::shared_ptr<ResourceableAddressAsset> TupleFirstAddress;
    std::shared_ptr<ResourceableAddressAsset> TuppleSecondAddress;

    // The pair when both are set, else none.
    ResourceAddress GetAddress() const override {
        if (!TupleFirstAddress || !TuppleSecondAddress) return {};
        return ResourceAddress(TupleFirstAddress, TuppleSecondAddress);
    }
};

}  // namespace Ombrix::Kerno::ResourceableAssets
