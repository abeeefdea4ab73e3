#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "Engine/Cameras/CameraBlendDefinition.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace Engine {

class Camera;
class VirtualCamera;

// Sits on the main camera and shows the live virtual camera (VirtualCamera::FindHighestPriority).
// When the live camera changes it blends from wherever the camera is to the new one with
// `defaultBlend`, following the new camera while it moves. With no live camera it leaves the
// camera alone. While held (a scripted zoom owns the camera) it does nothing; released, it blends
// from the held pose to the live camera.
//
// Updates after all updates of a frame, or only through ManualUpdate() in Manual mode. Blend time
// is game time.
class CameraBlender : public Component {
public:
    enum class UpdateMode { AfterUpdates, Manual };

    UpdateMode updateMode = UpdateMode::AfterUpdates;
    CameraBlendDefinition defaultBlend;

    // One step: follows or blends by this frame's game delta.
    void ManualUpdate();

    bool IsBlending() const { return blending_; }
    // The running blend's whole duration and the time already blended, in seconds (0 when none).
    float GetActiveBlendDuration() const { return blending_ ? blend_.time : 0.0f; }
    float GetActiveBlendElapsed() const { return blending_ ? elapsed_ : 0.0f; }
    VirtualCamera* GetLiveCamera() const;

    void SetHeld(bool held);
    bool IsHeld() const { return held_; }

    // The blender on the main camera, or null.
    static CameraBlender* GetMain();

protected:
    void OnAfterUpdates() override;
    void OnDisable() override;

private:
    void Step(float dt);
    void StartBlend(VirtualCamera* to, const CameraBlendDefinition& blend);
    void Apply(const glm::vec3& position, const glm::quat& rotation, float fov);

    Ref<VirtualCamera> live_;
    bool held_ = false;
    bool blending_ = false;
    bool restartFromCurrent_ = false;
    CameraBlendDefinition blend_;
    float elapsed_ = 0.0f;
    glm::vec3 fromPosition_{0.0f};
    glm::quat fromRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    float fromFov_ = 60.0f;
};

}  // namespace Engine
