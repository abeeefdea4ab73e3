/*
 * Plays a list of camera blends one after another as a coroutine. Each step borrows the main
 * camera blender: it saves the blender's and the target's settings, overrides them, drives the
 * blend frame by frame and puts them back. Objects may vanish between frames, so they are resolved
 * again after each wait.
 */
#include "Corvel/Transitions/CameraBlendTransition.h"

#include <climits>

#include "Engine/Cameras/CameraBlender.h"
#include "Engine/Cameras/VirtualCamera.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Routines/Awaitables.h"

ENGINE_CONTENT_TYPE(Ombrix::Corvel::Transitions::CameraBlendStep) {
    using T = Ombrix::Corvel::Transitions::CameraBlendStep;
    type.Field("To", &T::To).Field("Blend", &T::Blend);
}

ENGINE_CONTENT_TYPE(Ombrix::Corvel::Transitions::CameraBlendTransition) {
    type.Base<Ombrix::Corvel::Transitions::ITransition>().Field("Blends", &Ombrix::Corvel::Transitions::CameraBlendTransition::Blends);
}

namespace Ombrix::Corvel::Transitions {

Engine::Routine CameraBlendTransition::GetTransitionRoutine() {
    if (Blends.empty()) co_return;
    Engine::CameraBlender* blender = Engine::CameraBlender::GetMain();
    if (blender == nullptr) {
        Engine::Log::Error("The main camera needs a camera blender for camera blend transitions");
        co_return;
    }
    const Engine::Ref<Engine::CameraBlender> ref(blender);
    // Copied: the phase may be reset (and this list changed) while a blend runs.
    const std::vector<CameraBlendStep> steps = Blends;
    // Awaiting each step means that its settings are restored before the next step saves them.
    for (const CameraBlendStep& step : steps) co_await BlendBetweenCameras(ref, step);
}

// The parameters are taken by value, so the coroutine keeps its own copies while it is suspended.
Engine::Routine CameraBlendTransition::BlendBetweenCameras(Engine::Ref<Engine::CameraBlender> blender, CameraBlendStep step) {
    Engine::VirtualCamera* target = step.To.Get();
    if (blender.Get() == nullptr || target == nullptr) {
        Engine::Log::Error("A camera blend step has no target camera");
        co_return;
    }
    // Saved before anything is overwritten. A target of priority 10 goes to INT_MAX for the blend
    // and back to 10.
    const auto mode = blender->updateMode;
    const Engine::CameraBlendDefinition defaultBlend = blender->defaultBlend;
    const int priority = target->priority;
    const bool wasActive = target->GetSceneObject()->IsActiveSelf();

    blender->defaultBlend = step.Blend;
    // In manual mode the loop below is what advances the blend.
    blender->updateMode = Engine::CameraBlender::UpdateMode::Manual;
    target->priority = INT_MAX;
    target->GetSceneObject()->SetActive(true);

    co_await Engine::NextFrame();
    // A blend that never ends (or whose blender went) stops after its duration and a frame.
    const float limit = (step.Blend.IsCut() ? 0.0f : step.Blend.time) + Engine::Time::DeltaTime();
    float waited = 0.0f;
    while (Engine::CameraBlender* b = blender.Get()) {
        // Updated before the check, so a blend that ends in this frame leaves the loop without
        // another wait.
        b->ManualUpdate();
        if (!b->IsBlending()) break;
        if (waited > limit) {
            Engine::Log::Warning("A camera blend outlasted its duration and was stopped", b);
            break;
        }
        co_await Engine::NextFrame();
        waited += Engine::Time::DeltaTime();
    }

    // Reached after a normal end, a timeout or the loss of the blender; the target is restored
    // even if the blender is gone.
    if (Engine::CameraBlender* b = blender.Get()) {
        b->updateMode = mode;
        b->defaultBlend = defaultBlend;
    }
    if (Engine::VirtualCamera* t = step.To.Get()) {
        t->priority = priority;
        t->GetSceneObject()->SetActive(wasActive);
    }
}

}  // namespace Ombrix::Corvel::Transitions
