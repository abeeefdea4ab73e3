#pragma once
#include "Engine/Cameras/CameraBlendDefinition.h"
#include "Engine/Core/Ref.h"

namespace Engine {
class VirtualCamera;
}

namespace Ombrix::Corvel::Transitions {

// One blend of a camera blend transition: the camera to blend to and how.
struct CameraBlendStep {
    Engine::Ref<Engine::VirtualCamera> To;
    Engine::CameraBlendDefinition Blend;
};

}  // namespace Ombrix::Corvel::Transitions
