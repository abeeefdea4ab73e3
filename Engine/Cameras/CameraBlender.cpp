/*
 * Moves the camera to the virtual camera with the highest priority. Step looks that camera up anew
 * each time, calls StartBlend when it has changed, and has Apply write either its pose or a mix
 * with the captured start pose. The target found last, the running blend and a pending release are
 * remembered between steps.
 */
#include "Engine/Cameras/CameraBlender.h"

#include <glm/gtx/compatibility.hpp>

#include "Engine/Cameras/VirtualCamera.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"

namespace Engine {

VirtualCamera* CameraBlender::GetLiveCamera() const { return live_.Get(); }

CameraBlender* CameraBlender::GetMain() {
    Camera* main = Camera::GetMain();
    return main != nullptr ? main->GetComponent<CameraBlender>() : nullptr;
}

void CameraBlender::OnAfterUpdates() {
    if (updateMode == UpdateMode::AfterUpdates) Step(Time::DeltaTime());
}

void CameraBlender::OnDisable() { blending_ = false; }

void CameraBlender::ManualUpdate() { Step(Time::DeltaTime()); }

void CameraBlender::SetHeld(bool held) {
    // Repeating the same value must not end a running blend.
    if (held_ == held) return;
    held_ = held;
    blending_ = false;
    // Released: whatever moved the camera meanwhile, the next step blends from there.
    if (!held) restartFromCurrent_ = true;
}

// Starts from the camera's present pose, not the previous virtual camera's, so a change in
// mid-blend goes on without a jump.
void CameraBlender::StartBlend(VirtualCamera* to, const CameraBlendDefinition& blend) {
    Transform* t = GetTransform();
    const Camera* camera = GetComponent<Camera>();
    fromPosition_ = t->GetPosition();
    fromRotation_ = t->GetRotation();
    fromFov_ = camera != nullptr ? camera->fieldOfView : to->fieldOfView;
    live_ = Ref<VirtualCamera>(to);
    // A copy, so editing defaultBlend does not disturb a running blend.
    blend_ = blend;
    elapsed_ = 0.0f;
    blending_ = !blend.IsCut();
}

void CameraBlender::Apply(const glm::vec3& position, const glm::quat& rotation, float fov) {
    Transform* t = GetTransform();
    t->SetPosition(position);
    t->SetRotation(rotation);
    if (Camera* camera = GetComponent<Camera>()) camera->fieldOfView = fov;
}

void CameraBlender::Step(float dt) {
    if (held_) return;
    VirtualCamera* target = VirtualCamera::FindHighestPriority();
    if (target == nullptr) {
        blending_ = false;
        // Forgetting the live camera means the next one to appear is cut to, unless a release is
        // pending.
        live_ = {};
        return;
    }
    if (target != live_.Get()) {
        // The first camera ever seen is cut to; later changes blend.
        CameraBlendDefinition cut;
        cut.style = CameraBlendDefinition::Style::Cut;
        StartBlend(target, live_.Get() == nullptr && !restartFromCurrent_ ? cut : defaultBlend);
    } else if (restartFromCurrent_) {
        StartBlend(target, defaultBlend);
    }
    // Not reached without a target, so a release waits until there is a camera to blend to.
    restartFromCurrent_ = false;

    if (!blending_) {
        Apply(target->GetPosition(), target->GetRotation(), target->fieldOfView);
        return;
    }
    elapsed_ += dt > 0.0f ? dt : 0.0f;
    // The time is above 0 here, as StartBlend sets blending_ only for a blend that is no cut. With
    // Linear, 0.5 of 2 seconds gives a weight of 0.25.
    const float w = blend_.Evaluate(elapsed_ / blend_.time);
    Apply(glm::mix(fromPosition_, target->GetPosition(), w), glm::slerp(fromRotation_, target->GetRotation(), w),
          fromFov_ + (target->fieldOfView - fromFov_) * w);
    if (elapsed_ >= blend_.time) blending_ = false;
}

}  // namespace Engine
