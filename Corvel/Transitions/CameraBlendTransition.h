#pragma once
#include <vector>

#include "Corvel/Transitions/CameraBlendStep.h"
#include "Corvel/Transitions/ITransition.h"

namespace Engine {
class CameraBlender;
}

namespace Ombrix::Corvel::Transitions {

// Blends the view to each step's camera in turn and waits for each blend to finish; afterwards
// the blender and every target are as they were.
class CameraBlendTransition : public ITransition {
public:
    std::vector<CameraBlendStep> Blends;

    Engine::Routine GetTransitionRoutine() override;

    // One step: the target at top priority and active, the blender stepped by hand until the
    // blend is over (at most its duration and a frame), then the four values put back on
    // whatever is still alive.
    static Engine::Routine BlendBetweenCameras(Engine::Ref<Engine::CameraBlender> blender, CameraBlendStep step);
};

}  // namespace Ombrix::Corvel::Transitions
