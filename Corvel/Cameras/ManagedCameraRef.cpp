/*
 * Switches cameras for content that holds only an address, with no reference to the ManagedCamera
 * itself.
 */
#include "Corvel/Cameras/ManagedCameraRef.h"

#include "Corvel/Cameras/CameraManager.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Log.h"

ENGINE_CONTENT_TYPE(Ombrix::Corvel::Cameras::ManagedCameraRef) {
    type.Field("CameraAddress", &Ombrix::Corvel::Cameras::ManagedCameraRef::CameraAddress);
}

namespace Ombrix::Corvel::Cameras {

void ManagedCameraRef::TurnOn() const {
    CameraManager* manager = CameraManager::Instance();
    if (manager == nullptr) {
        Engine::Log::Error("No camera manager to turn a camera on");
        return;
    }
    // An unset CameraAddress is passed as null, which switches all registered cameras off.
    manager->TurnOnCamera(CameraAddress.get());
}

}  // namespace Ombrix::Corvel::Cameras
