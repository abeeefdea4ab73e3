#pragma once
#include "Corvel/Transitions/ITransition.h"
#include "Corvel/Zoomable/ZoomData.h"

namespace Ombrix::Corvel::Transitions {

// Starts moving the main camera to a pose (its own, or the zoom manager's original one) and
// finishes a frame later while the camera keeps moving for `Duration` seconds.
class ZoomableTransition : public ITransition {
public:
    bool HasCustomZoom = false;
    Zoomable::ZoomData ZoomData;
    float Duration = 0.0f;

    Engine::Routine GetTransitionRoutine() override;
};

}  // namespace Ombrix::Corvel::Transitions
