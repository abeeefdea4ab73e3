/*
 * Turns the pointer's screen position into mower motion on each update: a camera ray, its point on
 * the height plane, the tool offset, a clamp to the lawn, then damped position and rotation. Press
 * and release switch isMoving, and while it is false the update ends before moving anything. The
 * two damping velocities carry over between updates, so Reset clears them together with the
 * position.
 */
#include "Scripts/GrassCutting/GrassToolMovement.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Math/MathUtil.h"
#include "Engine/Math/Rotation.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Kerno/QuaternionExtensions.h"
#include "Kerno/SafeArea/SafeAreaInput.h"

ENGINE_CONTENT_TYPE(GrassToolMovement) {
    type.Base<Ombrix::Kerno::SettingsAwareBehaviour<GrassToolMovementSettings>>();
}

void GrassToolMovement::OnCreate() { mainCamera = Engine::Camera::GetMain(); }

void GrassToolMovement::Reset() {
    if (Engine::Transform* holder = toolHolder.Get()) holder->SetPosition(Settings()->startPosition);
    movingVelocity = glm::vec3(0.0f);
    // All four components are zero because this holds a rate of change; the identity, with w = 1,
    // would start the damping with a speed.
    rotationVelocity = glm::quat(0.0f, 0.0f, 0.0f, 0.0f);
    isMoving = false;
}

bool GrassToolMovement::IsPositionOverLawn(const glm::vec3& position) const {
    Engine::RaycastHit hit;
    // The probe starts at y = 1 whatever the position's height, so only x and z decide. With a
    // length of 100 it reaches down to y = -99.
    const Engine::Ray ray(glm::vec3(position.x, 1.0f, position.z), glm::vec3(0.0f, -1.0f, 0.0f));
    return Engine::Runtime::Current().GetService<Engine::PhysicsWorld>().Raycast(
        ray, hit, kLawnProbeLength, static_cast<std::uint32_t>(Settings()->movementLayerMask));
}

glm::vec3 GrassToolMovement::FindClosestEdge(const glm::vec3& insidePoint, const glm::vec3& outsidePoint, float step) const {
    const glm::vec3 delta = outsidePoint - insidePoint;
    const float length = glm::length(delta);
    // Equal points would divide by zero below, and a step of zero would never advance. The negated
    // form also turns away NaN.
    if (!(length > 0.0f) || !(step > 0.0f)) return insidePoint;
    const glm::vec3 stepVector = delta / length * step;
    // For a length of 0.25 and a step of 0.1 this is 3, so the loop probes at 0, 0.1, 0.2 and 0.3.
    // If 0.2 is the first miss, the result is the point at 0.1.
    const int steps = static_cast<int>(std::ceil(length / step));
    glm::vec3 p = insidePoint;
    for (int i = 0; i <= steps; ++i) {
        if (!IsPositionOverLawn(p)) return i == 0 ? insidePoint : p - stepVector;
        p += stepVector;
    }
    // The whole way was lawn after all (the target's probe disagreed): stop at the target.
    return outsidePoint;
}

bool GrassToolMovement::GetInputRayPoint(glm::vec3& point) const {
    Engine::Camera* camera = mainCamera.Get();
    if (camera == nullptr) camera = Engine::Camera::GetMain();
    if (camera == nullptr) return false;
    const glm::vec3 screen = Ombrix::Kerno::SafeArea::SafeAreaInput::Get().MousePosition();
    const Engine::Ray ray = camera->ScreenPointToRay(glm::vec2(screen));
    if (std::abs(ray.direction.y) < 1e-6f) return false;
    // Solves origin.y + direction.y * t = height: from y = 10 with direction.y = -0.5 and height
    // 0, t is 20. A negative t would put the point behind the ray's origin.
    const float t = (Settings()->height - ray.origin.y) / ray.direction.y;
    if (t < 0.0f) return false;
    point = ray.origin + ray.direction * t;
    return true;
}

void GrassToolMovement::MoveToolTowardsPosition(const glm::vec3& target) {
    Engine::Transform* holder = toolHolder.Get();
    if (holder == nullptr) return;
    const GrassToolMovementSettings* s = Settings();
    const auto dt = static_cast<float>(Engine::Time::State().deltaTime);
    const glm::vec3 position = holder->GetPosition();
    glm::quat wanted = holder->GetLocalRotation();
    glm::vec3 flat = target - position;
    flat.y = 0.0f;
    // Almost on target there is no direction left to normalize, so the current rotation stays the
    // goal.
    if (glm::length(flat) > 1e-4f) wanted = Engine::Rotation::LookRotation(glm::normalize(flat), glm::vec3(0.0f, 1.0f, 0.0f));
    holder->SetPosition(Engine::MathUtil::SmoothDamp(position, target, movingVelocity, s->moveSmoothTime, s->moveSpeed, dt));
    holder->SetLocalRotation(Ombrix::Kerno::QuaternionExtensions::SmoothDamp(holder->GetLocalRotation(), wanted, rotationVelocity,
                                                                             s->rotationSmoothTime, s->rotationSpeed, dt));
    OnMove.Invoke();
}

void GrassToolMovement::OnUpdate() {
    auto& input = Ombrix::Kerno::SafeArea::SafeAreaInput::Get();
    if (input.MouseDown(true)) {
        isMoving = true;
        OnStartMove.Invoke();
    }
    // Tested after the press, so a tap that begins and ends within one frame raises both events
    // and leaves the mower still.
    if (input.MouseUp(false)) {
        isMoving = false;
        OnEndMove.Invoke();
    }
    if (!isMoving) return;
    glm::vec3 target;
    if (!GetInputRayPoint(target)) return;
    // Added before the lawn test, so it is the mower's target and not the bare finger point that
    // is kept on the lawn.
    target += Settings()->toolOffset;
    if (const Engine::Transform* holder = toolHolder.Get()) {
        const glm::vec3 current = holder->GetPosition();
        // The search needs a start on the lawn. When the mower itself is off it, the target stays
        // as it is, which lets the mower drive back.
        if (!IsPositionOverLawn(target) && IsPositionOverLawn(current)) target = FindClosestEdge(current, target, kEdgeSearchStep);
    }
    MoveToolTowardsPosition(target);
}
