#pragma once
#include <cstddef>
#include <memory>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Kerno/ResourceableAssets/ResourceableAddressAsset.h"

namespace Engine {
class VirtualCamera;
}

namespace Ombrix::Corvel::Cameras {

// A virtual camera the camera registry can switch on by its address.
class ManagedCamera : public Engine::Component {
public:
    std::shared_ptr<Kerno::ResourceableAssets::ResourceableAddressAsset> Address;
    Engine::Ref<Engine::VirtualCamera> virtualCamera;

    // The virtual camera on this object, looked up on first use when not set.
    Engine::VirtualCamera* GetVirtualCamera();

    // Asks the registry to switch this camera on (and every other off); for wired calls.
    void TurnOn();

    // Equal when both are alive and name the same address object.
    struct EqualityComparer {
        bool operator()(const ManagedCamera* a, const ManagedCamera* b) const;
        std::size_t operator()(const ManagedCamera* c) const;
    };
};

}  // namespace Ombrix::Corvel::Cameras
