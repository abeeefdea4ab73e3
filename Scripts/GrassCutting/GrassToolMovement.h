#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"
#include "Kerno/SettingsAwareBehaviour.h"
#include "Scripts/GrassCutting/GrassToolMovementSettings.h"

// Drives the mower after the finger over the lawn: a press away from the UI starts the drive, a
// release ends it; a finger off the lawn keeps the mower at the lawn's edge.
class GrassToolMovement : public Ombrix::Kerno::SettingsAwareBehaviour<GrassToolMovementSettings> {
public:
    static constexpr float kEdgeSearchStep = 0.1f;
    static constexpr float kLawnProbeLength = 100.0f;

    Engine::Event<> OnStartMove;
    Engine::Event<> OnEndMove;
    Engine::Event<> OnMove;

    void SetToolHolder(Engine::Transform* holder) { toolHolder = holder; }
    void Reset();
    bool IsMoving() const { return isMoving; }

    bool IsPositionOverLawn(const glm::vec3& position) const;
    // From the inside point towards the outside one in steps of `step` while over the lawn, then
    // one step back: at most distance / step + 1 probes.
    glm::vec3 FindClosestEdge(const glm::vec3& insidePoint, const glm::vec3& outsidePoint, float step) const;
    // The finger's point on the plane y = height; false when the camera ray misses it.
    bool GetInputRayPoint(glm::vec3& point) const;
    void MoveToolTowardsPosition(const glm::vec3& target);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    Engine::Ref<Engine::Transform> toolHolder;
    glm::vec3 movingVelocity{0.0f};
    glm::quat rotationVelocity{0.0f, 0.0f, 0.0f, 0.0f};
    Engine::Ref<Engine::Camera> mainCamera;
    bool isMoving = false;
};
