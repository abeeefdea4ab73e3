#pragma once
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "Corvel/InteractionTool/InteractionToolBehaviourSettings.h"
#include "Corvel/InteractionTool/InteractionToolPositionSettings.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Plane.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/RaycastHit.h"
#include "Engine/Render/Camera.h"
#include "Kerno/SettingsAwareBehaviour.h"

namespace Ombrix::Corvel::InteractionTool {

// The draggable tool's logic: follows the finger on a moving plane, optionally snaps onto the
// objects below, and casts an interaction ray. It reports what happens through its events; game
// tools listen and do the work. Interaction starts once the ray has hit for longer than the
// start delay and stops once it has missed for longer than the stop delay (game clock).
class InteractionTool : public Kerno::SettingsAwareBehaviour<InteractionToolPositionSettings> {
public:
    bool useCustomToolBehaviourSettings = false;
    std::shared_ptr<InteractionToolBehaviourSettings> interactionToolSettings;
    Engine::Event<> OnIdlePositionChange;
    Engine::Event<> OnStartMoving;
    Engine::Event<> OnMove;
    Engine::Event<> OnStopMoving;
    Engine::Event<> OnEnterTarget;
    Engine::Event<> OnExitTarget;
    Engine::Event<> OnStartInteraction;
    Engine::Event<> OnInteract;
    Engine::Event<> OnStopInteraction;

    const InteractionToolBehaviourSettings* InteractionToolSettings() const;
    bool IsMoving() const { return isMoving; }
    bool IsOnTarget() const { return isOnTarget; }
    bool IsInteracting() const { return isInteracting; }
    const glm::vec3& ToolTargetPosition() const { return toolTargetPosition; }
    const Engine::RaycastHit& SnapHit() const { return snapHit; }
    const Engine::RaycastHit& InteractionHit() const { return interactionHit; }
    const std::vector<Engine::RaycastHit>& InteractionHits() const { return interactionHits; }

    // Listeners may cancel a drag that is starting.
    void CancelMoving() { isMoving = false; }

    void ResetTool();
    void SetIdlePosition();
    void StopTool();
    Engine::Plane GetMovingPlane() const;
    // One frame of the tool (the frame update calls it).
    void Tick();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override { Tick(); }

private:
    bool CastInteraction(const Engine::Ray& ray, const InteractionToolBehaviourSettings& s);

    Engine::Ref<Engine::Camera> mainCamera;
    float interactionStartTime = 0.0f;
    float interactionStopTime = 0.0f;
    std::shared_ptr<InteractionToolBehaviourSettings> behaviour;
    bool isMoving = false, isOnTarget = false, isInteracting = false;
    glm::vec3 toolTargetPosition{0.0f};
    Engine::RaycastHit snapHit, interactionHit;
    std::vector<Engine::RaycastHit> interactionHits;
};

}  // namespace Ombrix::Corvel::InteractionTool
