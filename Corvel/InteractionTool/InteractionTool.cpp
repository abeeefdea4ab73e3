/*
 * Turns finger input into a tool position and a sequence of start, repeat and end events. Each
 * Tick handles release and press first, then places the tool on the moving plane, snaps it if
 * configured, casts the interaction ray and updates the target and interaction states. Those
 * states persist between frames, so events fire on changes. A release or a disable during a drag
 * goes through StopTool, which sends the end events still due.
 */
#include "Corvel/InteractionTool/InteractionTool.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Kerno/SafeArea/SafeAreaInput.h"

ENGINE_CONTENT_TYPE(Ombrix::Corvel::InteractionTool::InteractionTool) {
    using T = Ombrix::Corvel::InteractionTool::InteractionTool;
    type.Base<Ombrix::Kerno::SettingsAwareBehaviour<Ombrix::Corvel::InteractionTool::InteractionToolPositionSettings>>()
        .Field("useCustomToolBehaviourSettings", &T::useCustomToolBehaviourSettings)
        .Field("interactionToolSettings", &T::interactionToolSettings);
}

namespace Ombrix::Corvel::InteractionTool {
namespace {

Engine::PhysicsWorld& Physics() { return Engine::Runtime::Current().GetService<Engine::PhysicsWorld>(); }
float Clock() { return Engine::Time::TimeSinceStart(); }
// A tool without settings of its own behaves as a new asset would.
const InteractionToolBehaviourSettings& Defaults() {
    static const InteractionToolBehaviourSettings defaults;
    return defaults;
}

}  // namespace

// Only reports a missing asset; the fallback itself is in InteractionToolSettings.
void InteractionTool::OnCreate() {
    if (useCustomToolBehaviourSettings && interactionToolSettings) return;
    if (useCustomToolBehaviourSettings) Engine::Log::Error("InteractionTool interactionToolSettings: not set; using the global settings.", this);
}

// The tool's own asset comes first, then the global one, then the defaults. The result is never
// null, and callers dereference it unchecked.
const InteractionToolBehaviourSettings* InteractionTool::InteractionToolSettings() const {
    if (useCustomToolBehaviourSettings && interactionToolSettings) return interactionToolSettings.get();
    if (const InteractionToolBehaviourSettings* global = InteractionToolBehaviourSettings::GlobalInstance()) return global;
    return &Defaults();
}

void InteractionTool::OnEnable() {
    mainCamera = Engine::Camera::GetMain();
    // Must come before SetIdlePosition, which announces the position only when isMoving is false.
    ResetTool();
    SetIdlePosition();
}

void InteractionTool::OnDisable() {
    // Listeners always see the closing events.
    if (isMoving) StopTool();
}

void InteractionTool::ResetTool() {
    isMoving = isOnTarget = isInteracting = false;
    interactionStartTime = interactionStopTime = 0.0f;
}

Engine::Plane InteractionTool::GetMovingPlane() const {
    const InteractionToolBehaviourSettings& s = *InteractionToolSettings();
    switch (s.MovingPlane()) {
        case InteractionToolBehaviourSettings::MovingPlaneType::Camera: {
            const Engine::Camera* camera = mainCamera.Get();
            if (camera == nullptr) return Engine::Plane({0.0f, 1.0f, 0.0f}, glm::vec3(0.0f));
            const Engine::Transform* t = camera->GetTransform();
            // The plane faces the camera from the set distance. For a camera at (0, 0, -10) with
            // forward (0, 0, 1) and distance 4, it passes through (0, 0, -6).
            return Engine::Plane(-t->Forward(), t->GetPosition() + t->Forward() * s.MovingPlaneCameraDistance());
        }
        case InteractionToolBehaviourSettings::MovingPlaneType::Table:
            return Engine::Plane({0.0f, 1.0f, 0.0f}, glm::vec3(0.0f, s.MovingPlaneTableHeight(), 0.0f));
        case InteractionToolBehaviourSettings::MovingPlaneType::Custom:
            break;
    }
    return Engine::Plane(s.CustomMovingPlaneNormal(), s.CustomMovingPlanePoint());
}

void InteractionTool::SetIdlePosition() {
    const InteractionToolPositionSettings* position = Settings();
    const Engine::Camera* camera = mainCamera.Get();
    glm::vec3 point(0.0f);
    if (camera != nullptr && position != nullptr) {
        const glm::ivec2 screen = Engine::Camera::GetScreenSize();
        // IdlePosition is a fraction of the screen: (0.5, 0.25) on 1000 x 2000 pixels gives pixel
        // (500, 500). With no camera, no settings or no plane hit, the idle point is the world
        // origin.
        const Engine::Ray ray = camera->ScreenPointToRay(glm::vec2(screen) * position->IdlePosition());
        float enter = 0.0f;
        if (GetMovingPlane().Raycast(ray, enter)) point = ray.GetPoint(enter);
    }
    toolTargetPosition = point;
    // Fires on every idle frame, even if the point is unchanged, but not from StopTool, where
    // isMoving is still true.
    if (!isMoving) OnIdlePositionChange.Invoke();
}

bool InteractionTool::CastInteraction(const Engine::Ray& ray, const InteractionToolBehaviourSettings& s) {
    const auto mask = static_cast<std::uint32_t>(s.InteractionLayer());
    Engine::RaycastHit hit;
    bool onTarget = Physics().Raycast(ray, hit, Engine::PhysicsWorld::kInfinity, mask);
    // The sphere is tried only after the thin ray misses, so a direct hit wins over a nearby one.
    if (!onTarget && s.UseSphereCast()) onTarget = Physics().SphereCast(ray, s.SphereCastRadius(), hit, Engine::PhysicsWorld::kInfinity, mask);
    // With this setting on, the full list has the last word on the result, while interactionHit
    // still comes from the single casts above.
    if (s.GetAllInteractionHits()) {
        interactionHits = s.UseSphereCast() ? Physics().SphereCastAll(ray, s.SphereCastRadius(), Engine::PhysicsWorld::kInfinity, mask)
                                            : Physics().RaycastAll(ray, Engine::PhysicsWorld::kInfinity, mask);
        onTarget = !interactionHits.empty();
    }
    interactionHit = hit;
    return onTarget;
}

void InteractionTool::Tick() {
    auto& input = Kerno::SafeArea::SafeAreaInput::Get();
    // 1. Release.
    if (input.MouseUp(false) && isMoving) {
        StopTool();
        return;
    }
    // 2. Press.
    if (!isMoving) {
        if (!input.MouseDown(true)) {
            SetIdlePosition();
            return;
        }
        isMoving = true;
        OnStartMoving.Invoke();
        // An OnStartMoving listener may have called CancelMoving. The drag then ends here without
        // OnStopMoving.
        if (!isMoving) {
            SetIdlePosition();
            return;
        }
    }
    const InteractionToolBehaviourSettings& s = *InteractionToolSettings();
    const InteractionToolPositionSettings* position = Settings();
    const Engine::Camera* camera = mainCamera.Get();
    // Without a camera the drag stays open but does not progress; a release still closes it.
    if (camera == nullptr) return;
    // 3. The finger on the moving plane.
    const glm::vec2 screen(Engine::Camera::GetScreenSize());
    const glm::vec3 pointer = input.MousePosition();
    // FingerOffset is a fraction of the screen too: 0.1 in y on a height of 2000 adds 200 pixels.
    const glm::vec2 offset = position ? position->FingerOffset() * screen : glm::vec2(0.0f);
    const Engine::Ray cameraRay = camera->ScreenPointToRay(glm::vec2(pointer) + offset);
    float enter = 0.0f;
    // If the ray misses the plane, the tool keeps its previous position.
    if (GetMovingPlane().Raycast(cameraRay, enter)) toolTargetPosition = cameraRay.GetPoint(enter);
    // 4. Snapping.
    if (s.ObjectInteraction() == InteractionToolBehaviourSettings::ObjectInteractionType::SnapToObject) {
        // A custom ray starts at the plane position just computed; otherwise the ray through the
        // finger is reused.
        const Engine::Ray snapRay = s.CustomSnapRay() ? Engine::Ray(toolTargetPosition, s.CustomSnapRayDirection()) : cameraRay;
        const auto mask = static_cast<std::uint32_t>(s.SnapLayer());
        Engine::RaycastHit hit;
        bool snapped = Physics().Raycast(snapRay, hit, Engine::PhysicsWorld::kInfinity, mask);
        if (!snapped && s.UseSphereCast()) snapped = Physics().SphereCast(snapRay, s.SphereCastRadius(), hit, Engine::PhysicsWorld::kInfinity, mask);
        if (snapped) toolTargetPosition = hit.point + s.SnapOffset() * (s.CustomOffset() ? s.CustomOffsetDirection() : hit.normal);
        snapHit = hit;
    }
    // 5. The interaction query.
    const Engine::Ray interactionRay =
        s.CustomInteractionRay() ? Engine::Ray(toolTargetPosition, s.CustomInteractionRayDirection()) : cameraRay;
    // Cast after snapping, because a custom ray starts at the snapped position, and before OnMove,
    // so listeners read this frame's hit.
    const bool onTarget = CastInteraction(interactionRay, s);
    // 6.-7.
    OnMove.Invoke();
    // Entering and leaving the target have no delay, unlike the interaction below.
    if (onTarget && !isOnTarget) {
        isOnTarget = true;
        OnEnterTarget.Invoke();
    }
    // 8. Timing; both comparisons strict.
    const float now = Clock();
    if (onTarget) {
        interactionStopTime = 0.0f;
        if (!isInteracting) {
            // Zero means that no timing is running. With a start delay of 0.2 and a first hit at
            // 5.0, interaction starts on the first frame later than 5.2, provided no frame in
            // between misses. With a delay of 0, the first hit compares 0 > 0, so the start waits
            // for a later frame.
            if (interactionStartTime == 0.0f) interactionStartTime = now;
            if (now - interactionStartTime > s.InteractionStartDelay()) {
                isInteracting = true;
                OnStartInteraction.Invoke();
            }
        }
    } else {
        interactionStartTime = 0.0f;
        if (isInteracting) {
            if (interactionStopTime == 0.0f) interactionStopTime = now;
            if (now - interactionStopTime > s.InteractionStopDelay()) {
                isInteracting = false;
                OnStopInteraction.Invoke();
            }
        }
    }
    // Paused while the stop delay runs. With a delay of 0.5, a miss from 8.0 to 8.3 sends no
    // OnInteract, and the next hit resumes it without a new OnStartInteraction.
    if (isInteracting && interactionStopTime == 0.0f) OnInteract.Invoke();
    // 9.
    if (isOnTarget && !onTarget) {
        isOnTarget = false;
        OnExitTarget.Invoke();
    }
}

// Does not test isMoving itself; Tick and OnDisable do so before calling. Each state flag is
// cleared before its event, so listeners read the new state.
void InteractionTool::StopTool() {
    SetIdlePosition();
    OnMove.Invoke();
    if (isInteracting) {
        isInteracting = false;
        interactionStartTime = interactionStopTime = 0.0f;
        OnStopInteraction.Invoke();
    }
    if (isOnTarget) {
        isOnTarget = false;
        OnExitTarget.Invoke();
    }
    // Cleared last, so listeners to the earlier closing events still see IsMoving as true.
    isMoving = false;
    OnStopMoving.Invoke();
}

}  // namespace Ombrix::Corvel::InteractionTool
