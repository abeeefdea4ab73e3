#pragma once
#include "Corvel/Zoomable/ZoomData.h"
#include "Engine/Core/Ref.h"
#include "Engine/Routines/Routine.h"
#include "Engine/Tween/Sequence.h"
#include "Kerno/SingletonBehaviour.h"

namespace Engine {
class Camera;
}

namespace Ombrix::Corvel::Zoomable {

// Moves the main camera between poses with tweens, remembering the pose it had when the manager
// was created (the pose "back" returns to). Created before the first scene, not persistent.
// While a zoom plays, the main camera's blender is held off; a new zoom kills a running one.
class ZoomableManager : public Kerno::SingletonBehaviour<ZoomableManager> {
public:
    Engine::Ref<Engine::Camera> mainCamera;
    ZoomData originalZoomData;

    static ZoomableManager* CreateZoomableManagerIfDoesntExist() { return CreateIfDoesntExist(false); }

    // Starts moving, turning (shortest way) and, when the pose's field of view is > 0, zooming
    // the main camera over `zoomAnimationDuration` with the default ease. Empty without a camera.
    Engine::Sequence SetZoom(const ZoomData& zoomData, float zoomAnimationDuration);
    Engine::Sequence ZoomTween(const ZoomData& zoomData, float duration) { return SetZoom(zoomData, duration); }
    Engine::Sequence ZoomTween(float duration) { return SetZoom(originalZoomData, duration); }
    // SetZoom and wait for it to complete.
    Engine::Routine Zoom(ZoomData zoomData, float duration);
    Engine::Routine Zoom(float duration) { return Zoom(originalZoomData, duration); }
    void InstantZoom(const ZoomData& zoomData);
    void InstantZoom() { InstantZoom(originalZoomData); }

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    Engine::Camera* Camera();
    void KillRunning();

    Engine::Sequence running_;
    bool hasOriginal_ = false;
};

}  // namespace Ombrix::Corvel::Zoomable
