/*
 * Declares the controller's optional scene references, its event handlers and the state that
 * smoothing needs between updates. Handlers write the target fields, and OnAfterUpdates is where
 * the transforms catch up with them. Subscriptions last from OnEnable to OnDisable.
 */
#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "Corvel/InteractionTool/InteractionTool.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Transform.h"
#include "Engine/Particles/ParticleSystem.h"

namespace Ombrix::Corvel::InteractionTool {

// The visible tool: follows its logic component's target point and rotation with smoothing,
// plays its particle systems and sets the animator's "IsInteracting".
class InteractionToolController : public Kerno::SettingsAwareBehaviour<InteractionToolPositionSettings> {
public:
    static constexpr const char* Location = "Data/Interaction Tool/Interaction Tool Controller";

    Engine::Ref<Engine::Transform> InteractRotationPivot;
    Engine::Ref<Engine::Animator> InteractionAnimator;
    Engine::Ref<Engine::ParticleSystem> StartMoveParticles, MoveParticles, StopMoveParticles;
    Engine::Ref<Engine::ParticleSystem> StartInteractionParticles, InteractionParticles, StopInteractionParticles;
    Engine::Ref<InteractionTool> interactionTool;

    // Use this to change tools while enabled; assigning interactionTool directly would leave the
    // listeners on the old tool.
    void SetInteractionTool(InteractionTool* tool);
    // These getters return the goals, not the smoothed pose, which may still be on its way there.
    const glm::vec3& GetTargetPosition() const { return targetPosition; }
    const glm::quat& GetTargetRotation() const { return targetRotation; }
    const glm::quat& GetPivotTargetRotation() const { return pivotTargetRotation; }

protected:
    void OnEnable() override { Subscribe(); }
    void OnDisable() override { Unsubscribe(); }
    void OnAfterUpdates() override;

private:
    void Subscribe();
    void Unsubscribe();
    void HandleStartMove();
    void HandleMove();
    void HandleIdleChange();
    void HandleStopMove();
    void HandleStartInteraction();
    void HandleStopInteraction();
    float Scale() const;

    glm::vec3 movingVelocity{0.0f};
    glm::vec3 targetPosition{0.0f};
    // Rate of change per quaternion component, not a rotation: all zeros means at rest, so it must
    // not be normalised or reset to identity.
    glm::quat rotationVelocity{0.0f, 0.0f, 0.0f, 0.0f};
    glm::quat targetRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat pivotRotationVelocity{0.0f, 0.0f, 0.0f, 0.0f};
    glm::quat pivotTargetRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace Ombrix::Corvel::InteractionTool
