/*
 * Moves the runner along z at constant speed while input shifts it sideways, keeping it on the
 * track's surface. Events of the runner controller start, finish and reset the run, and isRunning
 * gates both input and movement. MoveHorizontal changes just the target; OnUpdate eases the
 * current offset towards it and then places the runner where a downward sweep hits the track.
 */
#include "Corvel/Runner/ConstantForwardMovement.h"

#include <algorithm>
#include <limits>

#include "Corvel/Runner/MouseDeltaInput.h"
#include "Corvel/Runner/RunnerController.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/MathUtil.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/PhysicsWorld.h"

namespace Ombrix::Corvel::Runner {

void ConstantForwardMovement::OnEnable() {
    if (Runner::RunnerController* c = RunnerController.Get()) {
        c->OnStartRun.AddListener([this] { StartRun(); }, this);
        c->OnFinishRun.AddListener([this] { FinishRun(); }, this);
        c->OnReset.AddListener([this] { ResetMovement(); }, this);
    }
}

void ConstantForwardMovement::OnDisable() {
    if (Runner::RunnerController* c = RunnerController.Get()) {
        // Listeners were added with this as owner, so one call per event drops them and they do
        // not pile up over repeated enabling.
        c->OnStartRun.RemoveListeners(this);
        c->OnFinishRun.RemoveListeners(this);
        c->OnReset.RemoveListeners(this);
    }
}

void ConstantForwardMovement::ResetMovement() {
    isRunning = false;
    GetTransform()->SetPosition(glm::vec3(0.0f));
    // The smoothing speed is cleared too, or the next run would begin with the sideways drift of
    // the last one.
    targetHorizontal = currentHorizontal = horizontalSpeed = 0.0f;
}

void ConstantForwardMovement::MoveHorizontal(float distance) {
    if (!isRunning) return;
    // With PathWidth 4 the target stays within -2 to 2: from 1.5, a distance of 2 at speed 0.5
    // asks for 2.5 and gets 2.
    targetHorizontal = std::clamp(targetHorizontal + HorizontalMovementSpeed * distance, -0.5f * PathWidth, 0.5f * PathWidth);
}

void ConstantForwardMovement::OnUpdate() {
    if (!isRunning) return;
    if (Runner::MouseDeltaInput* input = MouseDeltaInput.Get()) MoveHorizontal(input->GetDelta().x);
    const float dt = Engine::Time::DeltaTime();
    // horizontalSpeed carries the smoothing velocity from frame to frame and is updated by the
    // call; infinity means no speed cap.
    currentHorizontal = Engine::MathUtil::SmoothDamp(currentHorizontal, targetHorizontal, horizontalSpeed, HorizontalMovementSmoothing,
                                                     std::numeric_limits<float>::infinity(), dt);
    Engine::Transform& t = *GetTransform();
    const float z = t.GetPosition().z + ForwardMovementSpeed * dt;
    Engine::RaycastHit hit;
    const auto& physics = Engine::Runtime::Current().GetService<Engine::PhysicsWorld>();
    // No track under the runner: it stands where it is.
    if (physics.SphereCast(Engine::Ray({currentHorizontal, 100.0f, z}, {0.0f, -1.0f, 0.0f}), PlayerRadius, hit, 200.0f, PathMask,
                           Engine::TriggerQuery::Ignore)) {
        // The forward step is stored nowhere else, so a miss drops it and the next frame tries
        // again from the old z, while the sideways offset keeps easing.
        t.SetPosition({currentHorizontal, hit.point.y, z});
    }
}

}  // namespace Ombrix::Corvel::Runner

// Registers the references and tuning values; the running state and the sideways offsets are left
// out, as code sets them during play.
ENGINE_CONTENT_TYPE(Ombrix::Corvel::Runner::ConstantForwardMovement) {
    using T = Ombrix::Corvel::Runner::ConstantForwardMovement;
    type.Base<Engine::Component>()
        .Field("RunnerController", &T::RunnerController)
        .Field("MouseDeltaInput", &T::MouseDeltaInput)
        .Field("PathMask", &T::PathMask)
        .Field("PathWidth", &T::PathWidth)
        .Field("ForwardMovementSpeed", &T::ForwardMovementSpeed)
        .Field("HorizontalMovementSpeed", &T::HorizontalMovementSpeed)
        .Field("HorizontalMovementSmoothing", &T::HorizontalMovementSmoothing)
        .Field("PlayerRadius", &T::PlayerRadius);
}
