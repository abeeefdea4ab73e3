#pragma once
#include <vector>

#include "Engine/Core/Ref.h"
#include "Kerno/SingletonBehaviour.h"

namespace Ombrix::Kerno::ResourceableAssets {
class ResourceableAddressAsset;
}

namespace Ombrix::Corvel::Cameras {

class ManagedCamera;

// The registry of the scene's managed cameras: exactly one is on at a time. It collects the
// top-level managed cameras of the active scene once, when created (before the first scene
// starts), and switches them all off; cameras added later are not managed.
class CameraManager : public Kerno::SingletonBehaviour<CameraManager> {
public:
    std::vector<Engine::Ref<ManagedCamera>> allCameras;

    // Every managed camera of the active scene, inactive ones included, whose virtual camera has
    // no parent camera, without repeats. Two with one address: an error, both kept.
    static std::vector<ManagedCamera*> GetCandidateCameras();

    // Enables the virtual camera of each entry with this address and disables the others; an
    // address no entry has switches every camera off.
    void TurnOnCamera(const Kerno::ResourceableAssets::ResourceableAddressAsset* cameraAddress);
    void TurnOnCamera(const ManagedCamera* camera);

protected:
    void OnCreate() override;
};

}  // namespace Ombrix::Corvel::Cameras
