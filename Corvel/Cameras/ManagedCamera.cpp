/*
 * Ties a virtual camera to an address and hands requests to turn it on to CameraManager. The
 * comparer treats two components as the same camera when they share an address object, which is
 * how the manager detects clashes.
 */
#include "Corvel/Cameras/ManagedCamera.h"

#include <functional>

#include "Corvel/Cameras/CameraManager.h"
#include "Engine/Cameras/VirtualCamera.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Log.h"

ENGINE_CONTENT_TYPE(Ombrix::Corvel::Cameras::ManagedCamera) {
    using T = Ombrix::Corvel::Cameras::ManagedCamera;
    type.Base<Engine::Component>()
        .Field("Address", &T::Address)
        .Field("virtualCamera", &T::virtualCamera)
        .Method("TurnOn", &T::TurnOn);
}

namespace Ombrix::Corvel::Cameras {

Engine::VirtualCamera* ManagedCamera::GetVirtualCamera() {
    // A found component is kept in the field; when none is found, the lookup is repeated at the
    // next call.
    if (virtualCamera.Get() == nullptr) virtualCamera = Engine::Ref<Engine::VirtualCamera>(GetComponent<Engine::VirtualCamera>());
    return virtualCamera.Get();
}

void ManagedCamera::TurnOn() {
    CameraManager* manager = CameraManager::Instance();
    if (manager == nullptr) {
        Engine::Log::Error("No camera manager to turn this camera on", this);
        return;
    }
    manager->TurnOnCamera(this);
}

bool ManagedCamera::EqualityComparer::operator()(const ManagedCamera* a, const ManagedCamera* b) const {
    // A null or destroyed camera equals nothing, not even itself.
    if (a == nullptr || b == nullptr || a->IsDestroyed() || b->IsDestroyed()) return false;
    return a->Address == b->Address;
}

// Hashes the same pointer that equality compares, so equal cameras get equal hashes.
std::size_t ManagedCamera::EqualityComparer::operator()(const ManagedCamera* c) const {
    return std::hash<const void*>{}(c != nullptr ? c->Address.get() : nullptr);
}

}  // namespace Ombrix::Corvel::Cameras
