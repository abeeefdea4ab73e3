/*
 * Pulls a held transform after the pointer. Each Move projects the pointer onto the plane y = 0,
 * adds the offset, brings a target that left the diggable ground back to the rim, takes the height
 * from the surface and eases the holder there. SetToolHolder and SetMovementLayerMask have to come
 * first; without a holder Move does nothing. movingVelocity carries over between moves until Reset
 * clears it.
 */
#include "Scripts/Digging/DiggingToolMovement.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Math/MathUtil.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Kerno/SafeArea/SafeAreaInput.h"

ENGINE_CONTENT_TYPE(DiggingToolMovement) {
    type.Base<Ombrix::Kerno::SettingsAwareBehaviour<DiggingToolMovementSettings>>();
}

namespace {

// Ignores p.y and starts at y = 1, so ground above that height is not found; a length of 100
// reaches down to y = -99.
bool CastDown(const glm::vec3& p, float length, std::int32_t mask, Engine::RaycastHit& hit) {
    const Engine::Ray ray(glm::vec3(p.x, 1.0f, p.z), glm::vec3(0.0f, -1.0f, 0.0f));
    return Engine::Runtime::Current().GetService<Engine::PhysicsWorld>().Raycast(ray, hit, length,
                                                                               static_cast<std::uint32_t>(mask));
}

}  // namespace

void DiggingToolMovement::OnCreate() { mainCamera = Engine::Camera::GetMain(); }

void DiggingToolMovement::Reset() {
    movingVelocity = glm::vec3(0.0f);
    Engine::Transform* holder = toolHolder.Get();
    const DiggingToolMovementSettings* settings = Settings();
    if (holder != nullptr && settings != nullptr) holder->SetPosition(settings->StartPosition());
}

bool DiggingToolMovement::GetInputRayPoint(glm::vec3& point) const {
    Engine::Camera* camera = mainCamera.Get();
    // The camera from OnCreate may be gone or may not have existed yet; the main one is then
    // looked up on each call.
    if (camera == nullptr) camera = Engine::Camera::GetMain();
    if (camera == nullptr) return false;
    const glm::vec3 screen = Ombrix::Kerno::SafeArea::SafeAreaInput::Get().MousePosition();
    const Engine::Ray ray = camera->ScreenPointToRay(glm::vec2(screen));
    // The ground plane: normal up through the origin.
    if (std::abs(ray.direction.y) < 1e-6f) return false;
    // Solves origin.y + t * direction.y = 0: from height 10 with direction.y = -0.5, t is 20. A
    // negative t puts the plane behind the camera.
    const float t = -ray.origin.y / ray.direction.y;
    if (t < 0.0f) return false;
    point = ray.origin + ray.direction * t;
    return true;
}

bool DiggingToolMovement::IsPositionOverDiggable(const glm::vec3& position) const {
    Engine::RaycastHit hit;
    return CastDown(position, 100.0f, movementLayerMask, hit);
}

float DiggingToolMovement::GetDiggablePointHeight(const glm::vec3& atPosition) const {
    Engine::RaycastHit hit;
    return CastDown(atPosition, 100.0f, movementLayerMask, hit) ? hit.point.y : 0.0f;
}

// Walks from the inside point in fixed steps and returns the last position that still hit. With
// ground ending at 0.45 and steps of 0.1, 0.4 hits, 0.5 misses and 0.4 comes back. The inside
// point has to be diggable, or the result lies one step behind it.
glm::vec3 DiggingToolMovement::FindClosestEdge(const glm::vec3& insidePoint, const glm::vec3& outsidePoint,
                                               float searchSegmentSize) const {
    const glm::vec3 delta = outsidePoint - insidePoint;
    const float length = glm::length(delta);
    if (!(length > 0.0f) || !(searchSegmentSize > 0.0f)) return insidePoint;
    const glm::vec3 step = delta / length * searchSegmentSize;
    glm::vec3 p = insidePoint;
    // At most the whole way; the target itself is known to be outside.
    for (float travelled = 0.0f; travelled <= length + searchSegmentSize; travelled += searchSegmentSize) {
        if (!IsPositionOverDiggable(p)) return p - step;
        p += step;
    }
    return outsidePoint - step;
}

void DiggingToolMovement::MoveToolTowardsPosition(const glm::vec3& targetPosition) {
    Engine::Transform* holder = toolHolder.Get();
    const DiggingToolMovementSettings* settings = Settings();
    if (holder == nullptr || settings == nullptr) return;
    const auto dt = static_cast<float>(Engine::Time::State().deltaTime);
    holder->SetPosition(Engine::MathUtil::SmoothDamp(holder->GetPosition(), targetPosition, movingVelocity,
                                                     settings->SpeedSmoothing(), settings->Speed(), dt));
}

void DiggingToolMovement::Move() {
    Engine::Transform* holder = toolHolder.Get();
    const DiggingToolMovementSettings* settings = Settings();
    if (holder == nullptr || settings == nullptr) return;
    glm::vec3 finger;
    if (!GetInputRayPoint(finger)) return;
    glm::vec3 target = finger + settings->ToolOffset();
    const glm::vec3 current = holder->GetPosition();
    // The rim holds back just a shovel that is over the ground already. From outside it heads
    // straight for the target, so it can enter from a start position off the diggable ground.
    if (!IsPositionOverDiggable(target) && IsPositionOverDiggable(current)) target = FindClosestEdge(current, target, kEdgeSearchStep);
    // Replaces the offset's y; off the diggable ground the height is 0.
    target.y = GetDiggablePointHeight(target);
    MoveToolTowardsPosition(target);
}
