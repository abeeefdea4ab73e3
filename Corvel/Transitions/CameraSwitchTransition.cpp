/*
 * Turns the addressed camera on, then holds the transition for the length of the blend this sets
 * off.
 */
#include "Corvel/Transitions/CameraSwitchTransition.h"

#include "Engine/Cameras/CameraBlender.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Routines/Awaitables.h"

ENGINE_CONTENT_TYPE(Ombrix::Corvel::Transitions::CameraSwitchTransition) {
    type.Base<Ombrix::Corvel::Transitions::ITransition>().Field("Camera", &Ombrix::Corvel::Transitions::CameraSwitchTransition::Camera);
}

namespace Ombrix::Corvel::Transitions {

Engine::Routine CameraSwitchTransition::GetTransitionRoutine() {
    Camera.TurnOn();
    co_await Engine::NextFrame();
    Engine::CameraBlender* blender = Engine::CameraBlender::GetMain();
    // The blender is asked only after a frame has passed since TurnOn(); with no main blender or
    // no running blend, that frame is the whole wait.
    if (blender == nullptr || !blender->IsBlending()) co_return;
    co_await Engine::WaitForSeconds(blender->GetActiveBlendDuration());
}

}  // namespace Ombrix::Corvel::Transitions
