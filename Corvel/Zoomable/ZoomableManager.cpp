/*
 * Moves the main camera to a given pose, by tween or at once, and keeps the first pose it saw for
 * the way back. Each move first kills the running sequence, then fetches the camera through
 * Camera(), which also records the original pose when it first finds one. A tweened move holds the
 * camera's blender until its sequence is killed, so the two do not both drive the camera.
 */
#include "Corvel/Zoomable/ZoomableManager.h"

#include "Engine/Cameras/CameraBlender.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Rotation.h"
#include "Engine/Render/Camera.h"
#include "Engine/Tween/PropertyTweens.h"
#include "Engine/Tween/TransformTweens.h"
#include "Engine/Tween/TweenAwaitables.h"
#include "Engine/Tween/TweenManager.h"

ENGINE_CONTENT_TYPE(Ombrix::Corvel::Zoomable::ZoomData) {
    using T = Ombrix::Corvel::Zoomable::ZoomData;
    type.Field("Position", &T::Position).Field("Rotation", &T::Rotation).Field("FieldOfView", &T::FieldOfView);
}

ENGINE_CONTENT_TYPE(Ombrix::Corvel::Zoomable::ZoomableManager) {
    type.Base<Ombrix::Kerno::SingletonBehaviour<Ombrix::Corvel::Zoomable::ZoomableManager>>();
}

namespace Ombrix::Corvel::Zoomable {
namespace {

// Initialising this constant registers the startup hook before main code asks for it; the value
// itself carries no meaning.
[[maybe_unused]] const bool kZoomableManagerStartup = [] {
    Engine::Runtime::RegisterStartupHook("ZoomableManager", [] { ZoomableManager::CreateZoomableManagerIfDoesntExist(); });
    return true;
}();

// Accepts null because the camera may be gone by the time a sequence is killed; a camera without a
// blender needs no hold.
void HoldBlender(Engine::Camera* camera, bool held) {
    if (camera == nullptr) return;
    if (auto* blender = camera->GetComponent<Engine::CameraBlender>()) blender->SetHeld(held);
}

}  // namespace

void ZoomableManager::OnCreate() {
    SingletonBehaviour::OnCreate();
    // A duplicate stops here, before it looks up a camera or records a pose.
    if (IsDuplicate()) return;
    Camera();
}

// Made before the first scene starts, the manager may find the main camera only once that scene's
// objects are enabled: the original pose is taken from the first camera it finds.
void ZoomableManager::OnStart() { Camera(); }

Engine::Camera* ZoomableManager::Camera() {
    if (mainCamera.Get() != nullptr) return mainCamera.Get();
    Engine::Camera* camera = Engine::Camera::GetMain();
    if (camera == nullptr) return nullptr;
    mainCamera = Engine::Ref<Engine::Camera>(camera);
    // If the cached camera is destroyed, a later call adopts the new main camera, but the original
    // pose stays that of the first one.
    if (!hasOriginal_) {
        const Engine::Transform* t = camera->GetTransform();
        originalZoomData = ZoomData(t->GetPosition(), Engine::Rotation::ToEuler(t->GetRotation()), camera->fieldOfView);
        hasOriginal_ = true;
    }
    return camera;
}

void ZoomableManager::KillRunning() {
    if (running_.IsActive()) running_.Kill();
    running_ = {};
}

Engine::Sequence ZoomableManager::SetZoom(const ZoomData& zoomData, float zoomAnimationDuration) {
    // Done before the new hold, because the old sequence's OnKill releases the blender and would
    // otherwise undo it.
    KillRunning();
    Engine::Camera* camera = Camera();
    if (camera == nullptr) {
        Engine::Log::Warning("No main camera to zoom", this);
        return {};
    }
    Engine::Transform& t = *camera->GetTransform();
    Engine::Sequence s = Engine::TweenManager::Get().CreateSequence();
    s.Append(Engine::TransformTweens::Move(t, zoomData.Position, zoomAnimationDuration));
    // Join runs this beside the move, so a duration of 2 takes 2 seconds in all, not 2 for each
    // part.
    s.Join(Engine::TransformTweens::Rotate(t, zoomData.Rotation, zoomAnimationDuration));
    if (zoomData.FieldOfView > 0.0f) s.Join(Engine::PropertyTweens::FieldOfView(*camera, zoomData.FieldOfView, zoomAnimationDuration));
    HoldBlender(camera, true);
    // The callback holds a Ref, not the raw pointer, so a camera destroyed during the zoom reads
    // as null.
    const Engine::Ref<Engine::Camera> held(camera);
    s.OnKill([held] { HoldBlender(held.Get(), false); });
    running_ = s;
    return s;
}

// The pose is taken by value so that the coroutine has its own copy, whatever happens to the
// caller's.
Engine::Routine ZoomableManager::Zoom(ZoomData zoomData, float duration) {
    Engine::Sequence s = SetZoom(zoomData, duration);
    co_await Engine::WaitForCompletion(s);
}

void ZoomableManager::InstantZoom(const ZoomData& zoomData) {
    // A tween left running would move the camera away from the pose set below.
    KillRunning();
    Engine::Camera* camera = Camera();
    if (camera == nullptr) return;
    Engine::Transform* t = camera->GetTransform();
    t->SetPosition(zoomData.Position);
    t->SetRotation(Engine::Rotation::Euler(zoomData.Rotation));
    if (zoomData.FieldOfView > 0.0f) camera->fieldOfView = zoomData.FieldOfView;
}

}  // namespace Ombrix::Corvel::Zoomable
