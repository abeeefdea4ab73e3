#pragma once
#include <cstdint>

#include <glm/vec3.hpp>

#include "Engine/Core/Ref.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"
#include "Kerno/SettingsAwareBehaviour.h"
#include "Scripts/Digging/DiggingToolMovementSettings.h"

// Moves the shovel after the finger over the diggable ground, riding on the deformed surface;
// a drag that leaves the diggable area from inside stops the shovel at its rim.
class DiggingToolMovement : public Ombrix::Kerno::SettingsAwareBehaviour<DiggingToolMovementSettings> {
public:
    static constexpr float kEdgeSearchStep = 0.1f;

    void SetMovementLayerMask(std::int32_t layerMask) { movementLayerMask = layerMask; }
    void SetToolHolder(Engine::Transform* holder) { toolHolder = holder; }
    void Reset();
    void Move();
    // The finger's point on the ground plane y = 0; false when the camera ray misses it.
    bool GetInputRayPoint(glm::vec3& point) const;
    bool IsPositionOverDiggable(const glm::vec3& position) const;
    float GetDiggablePointHeight(const glm::vec3& atPosition) const;
    void MoveToolTowardsPosition(const glm::vec3& targetPosition);
    glm::vec3 FindClosestEdge(const glm::vec3& insidePoint, const glm::vec3& outsidePoint, float searchSegmentSize) const;

protected:
    void OnCreate() override;

private:
    Engine::Ref<Engine::Transform> toolHolder;
    glm::vec3 movingVelocity{0.0f};
    Engine::Ref<Engine::Camera> mainCamera;
    std::int32_t movementLayerMask = 0;
};
