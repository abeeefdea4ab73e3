#pragma once
#include <memory>

#include "Kerno/ResourceableAssets/ResourceableAddressAsset.h"

namespace Ombrix::Corvel::Cameras {

// A managed camera named by its address, for transitions and wired content.
struct ManagedCameraRef {
    std::shared_ptr<Kerno::ResourceableAssets::ResourceableAddressAsset> CameraAddress;

    void TurnOn() const;
};

}  // namespace Ombrix::Corvel::Cameras
