/*
 * Creates the camera registry at startup, collects the top-level managed cameras and switches
 * their virtual cameras by address. Addresses are matched by pointer, not by content. All
 * collected cameras start disabled, so one has to be turned on through TurnOnCamera.
 */
#include "Corvel/Cameras/CameraManager.h"

#include <algorithm>

#include "Corvel/Cameras/ManagedCamera.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Cameras/VirtualCamera.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Kerno/GeneralUtils.h"

ENGINE_CONTENT_TYPE(Ombrix::Corvel::Cameras::CameraManager) {
    type.Base<Ombrix::Kerno::SingletonBehaviour<Ombrix::Corvel::Cameras::CameraManager>>();
}

namespace Ombrix::Corvel::Cameras {
namespace {

// The constant exists for its initialiser, which registers the hook during static initialisation.
[[maybe_unused]] const bool kCameraManagerStartup = [] {
    Engine::Runtime::RegisterStartupHook("CameraManager", [] { CameraManager::CreateIfDoesntExist(true); });
    return true;
}();

}  // namespace

std::vector<ManagedCamera*> CameraManager::GetCandidateCameras() {
    std::vector<ManagedCamera*> out;
    for (ManagedCamera* c : Kerno::GeneralUtils::FindObjectsOfTypeAll<ManagedCamera>()) {
        Engine::VirtualCamera* v = c->GetVirtualCamera();
        // Cameras under a parent camera are left out, so neither the initial switch-off nor
        // TurnOnCamera touches them.
        if (v != nullptr && v->HasParentCamera()) continue;
        if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
    }
    const ManagedCamera::EqualityComparer same;
    for (std::size_t i = 0; i < out.size(); ++i) {
        for (std::size_t j = i + 1; j < out.size(); ++j) {
            // Only the first clashing pair is logged; the full list is returned either way.
            if (same(out[i], out[j])) {
                Engine::Log::Error("More than one managed camera uses the same address", out[j]);
                return out;
            }
        }
    }
    return out;
}

void CameraManager::OnCreate() {
    SingletonBehaviour::OnCreate();
    // A duplicate must stop here, or it would switch off the camera that is currently on.
    if (IsDuplicate()) return;
    allCameras.clear();
    for (ManagedCamera* c : GetCandidateCameras()) {
        allCameras.emplace_back(c);
        if (c->Address == nullptr) Engine::Log::Error("Managed camera '" + c->GetSceneObject()->GetName() + "' has no Address", c);
        if (Engine::VirtualCamera* v = c->GetVirtualCamera()) {
            v->SetEnabled(false);
        } else {
            Engine::Log::Error("Managed camera '" + c->GetSceneObject()->GetName() + "' has no virtualCamera", c);
        }
    }
}

void CameraManager::TurnOnCamera(const Kerno::ResourceableAssets::ResourceableAddressAsset* cameraAddress) {
    for (const Engine::Ref<ManagedCamera>& ref : allCameras) {
        ManagedCamera* c = ref.Get();
        if (c == nullptr) continue;
        Engine::VirtualCamera* v = c->GetVirtualCamera();
        if (v == nullptr) continue;
        // The null test is needed because a camera without an Address also holds null: without the
        // test, a null request would turn such cameras on.
        v->SetEnabled(cameraAddress != nullptr && c->Address.get() == cameraAddress);
    }
}

// A null camera changes nothing, while a camera without an Address passes null on and switches all
// of them off.
void CameraManager::TurnOnCamera(const ManagedCamera* camera) {
    if (camera == nullptr) return;
    TurnOnCamera(camera->Address.get());
}

}  // namespace Ombrix::Corvel::Cameras
