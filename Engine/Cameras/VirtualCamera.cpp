/*
 * Keeps one list of the enabled virtual cameras and picks the camera to show from it. OnEnable and
 * OnDisable maintain the list, so the search sees no disabled camera.
 */
#include "Engine/Cameras/VirtualCamera.h"

#include <algorithm>

#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"

namespace Engine {
namespace {

std::vector<VirtualCamera*>& Live() {
    static std::vector<VirtualCamera*> live;
    return live;
}

std::uint64_t& NextStamp() {
    static std::uint64_t stamp = 0;
    return stamp;
}

}  // namespace

glm::vec3 VirtualCamera::GetPosition() const { return GetTransform()->GetPosition(); }
glm::quat VirtualCamera::GetRotation() const { return GetTransform()->GetRotation(); }

bool VirtualCamera::HasParentCamera() const {
    // Starts at the parent, or each camera would find itself.
    for (Transform* t = GetTransform()->GetParent(); t != nullptr; t = t->GetParent()) {
        if (t->GetSceneObject()->GetComponent<VirtualCamera>() != nullptr) return true;
    }
    return false;
}

const std::vector<VirtualCamera*>& VirtualCamera::GetLive() { return Live(); }

VirtualCamera* VirtualCamera::FindHighestPriority() {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* c : Live()) {
        if (c->HasParentCamera()) continue;
        // Stamps differ, so list order never decides: at equal priority 10, stamp 5 beats stamp 3.
        if (best == nullptr || c->priority > best->priority ||
            (c->priority == best->priority && c->activationStamp_ > best->activationStamp_)) {
            best = c;
        }
    }
    return best;
}

void VirtualCamera::OnEnable() {
    // Each enabling takes a fresh stamp, so switching a camera off and on makes it win ties again.
    activationStamp_ = ++NextStamp();
    Live().push_back(this);
}

void VirtualCamera::OnDisable() {
    auto& live = Live();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

}  // namespace Engine
