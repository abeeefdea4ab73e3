#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Physics/LayerMask.h"

namespace Ombrix::Corvel::Runner {

class MouseDeltaInput;
class RunnerController;

// Moves the runner forward (+z) at constant speed on the track surface and sideways after the
// finger's drag, within the track's width. It runs between the controller's start and finish.
class ConstantForwardMovement : public Engine::Component {
public:
    Engine::Ref<Runner::RunnerController> RunnerController;
    Engine::Ref<Runner::MouseDeltaInput> MouseDeltaInput;
    Engine::LayerMask PathMask;
    float PathWidth = 0.0f;
    float ForwardMovementSpeed = 0.0f;
    float HorizontalMovementSpeed = 0.0f;
    float HorizontalMovementSmoothing = 0.0f;
    float PlayerRadius = 0.0f;

    void StartRun() { isRunning = true; }
    void FinishRun() { isRunning = false; }
    // Stopped at the world origin, no sideways movement left.
    void ResetMovement();
    // Only while running: the sideways target moves by speed x distance, kept on the track.
    void MoveHorizontal(float distance);

    bool IsRunning() const { return isRunning; }
    float GetTargetHorizontal() const { return targetHorizontal; }
    float GetCurrentHorizontal() const { return currentHorizontal; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    float targetHorizontal = 0.0f;
    float currentHorizontal = 0.0f;
    float horizontalSpeed = 0.0f;
    bool isRunning = false;
};

}  // namespace Ombrix::Corvel::Runner
