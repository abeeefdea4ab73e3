/*
 * Drives the visible tool in two stages. Events from the InteractionTool only set targets, start
 * or stop particles and switch the animator flag; OnAfterUpdates then eases the transforms towards
 * those targets. Rotation is split when a pivot is assigned: the root turns to face the object and
 * the pivot carries the idle or interaction tilt. Without a pivot the root's single target has to
 * serve both purposes. Subscribe must run first, as it attaches the handlers and places the tool
 * at its starting pose.
 */
#include "Corvel/InteractionTool/InteractionToolController.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Time.h"
#include "Engine/Math/MathUtil.h"
#include "Engine/Math/Rotation.h"
#include "Kerno/QuaternionExtensions.h"

ENGINE_CONTENT_TYPE(Ombrix::Corvel::InteractionTool::InteractionToolController) {
    using C = Ombrix::Corvel::InteractionTool::InteractionToolController;
    type.Base<Ombrix::Kerno::SettingsAwareBehaviour<Ombrix::Corvel::InteractionTool::InteractionToolPositionSettings>>()
        .Field("InteractRotationPivot", &C::InteractRotationPivot)
        .Field("InteractionAnimator", &C::InteractionAnimator)
        .Field("StartMoveParticles", &C::StartMoveParticles)
        .Field("MoveParticles", &C::MoveParticles)
        .Field("StopMoveParticles", &C::StopMoveParticles)
        .Field("StartInteractionParticles", &C::StartInteractionParticles)
        .Field("InteractionParticles", &C::InteractionParticles)
        .Field("StopInteractionParticles", &C::StopInteractionParticles)
        .Field("interactionTool", &C::interactionTool);
}

namespace Ombrix::Corvel::InteractionTool {
namespace {

// The effects are optional: an empty reference is skipped, so handlers need no checks of their
// own.
void PlayIf(const Engine::Ref<Engine::ParticleSystem>& p) {
    if (Engine::ParticleSystem* s = p.Get()) s->Play();
}
void StopIf(const Engine::Ref<Engine::ParticleSystem>& p) {
    // Only emission ends, so particles already in the air live out their time instead of vanishing
    // at once.
    if (Engine::ParticleSystem* s = p.Get()) s->Stop(true, Engine::ParticleSystem::StopBehavior::StopEmitting);
}
// glm's four-float constructor takes w first, so this is w = 1 with a zero vector part, meaning no
// rotation.
const glm::quat kIdentity(1.0f, 0.0f, 0.0f, 0.0f);

}  // namespace

// Without settings the result is 0, which shrinks the visible tool to nothing.
float InteractionToolController::Scale() const {
    const InteractionToolPositionSettings* s = Settings();
    return s ? s->Scale() : 0.0f;
}

// The order matters: Unsubscribe works on whatever interactionTool refers to, so it has to run
// before the reference is replaced. Passing null leaves the controller detached, and
// OnAfterUpdates then does nothing.
void InteractionToolController::SetInteractionTool(InteractionTool* tool) {
    Unsubscribe();
    interactionTool = tool;
    Subscribe();
}

void InteractionToolController::Subscribe() {
    InteractionTool* tool = interactionTool.Get();
    if (tool == nullptr) return;
    // Both use this controller's position settings.
    tool->OverrideGlobalSettings = true;
    // Null is written when this controller has no active override, which also clears custom
    // settings left on the tool from before.
    tool->CustomSettings = OverrideGlobalSettings && CustomSettings ? CustomSettings : nullptr;
    // Passing this as the second argument marks the listeners as belonging to the controller, the
    // key by which Unsubscribe finds them again.
    tool->OnStartMoving.AddListener([this] { HandleStartMove(); }, this);
    tool->OnMove.AddListener([this] { HandleMove(); }, this);
    tool->OnIdlePositionChange.AddListener([this] { HandleIdleChange(); }, this);
    tool->OnStopMoving.AddListener([this] { HandleStopMove(); }, this);
    tool->OnStartInteraction.AddListener([this] { HandleStartInteraction(); }, this);
    tool->OnStopInteraction.AddListener([this] { HandleStopInteraction(); }, this);
    // Position and rotation are set directly as well as stored as targets, so the tool appears in
    // place instead of gliding in from its old pose.
    targetPosition = tool->ToolTargetPosition();
    GetTransform()->SetPosition(targetPosition);
    const InteractionToolPositionSettings* s = Settings();
    const glm::quat idle = s ? Engine::Rotation::Euler(s->IdleRotation()) : kIdentity;
    // With a pivot the idle tilt goes there and the root stays unrotated, free to be turned
    // towards objects by HandleMove.
    if (Engine::Transform* pivot = InteractRotationPivot.Get()) {
        targetRotation = kIdentity;
        GetTransform()->SetLocalRotation(kIdentity);
        pivotTargetRotation = idle;
        pivot->SetLocalRotation(idle);
    } else {
        targetRotation = idle;
        GetTransform()->SetLocalRotation(idle);
    }
    GetTransform()->SetLocalScale(glm::vec3(Scale()));
}

// Lambdas cannot be compared, so the listeners are removed by owner. All six events attached in
// Subscribe must be listed here; one left out would keep calling into this controller after it is
// disabled.
void InteractionToolController::Unsubscribe() {
    if (InteractionTool* tool = interactionTool.Get()) {
        for (Engine::Event<>* e : {&tool->OnStartMoving, &tool->OnMove, &tool->OnIdlePositionChange, &tool->OnStopMoving,
                                   &tool->OnStartInteraction, &tool->OnStopInteraction}) {
            e->RemoveListeners(this);
        }
    }
}

void InteractionToolController::OnAfterUpdates() {
    InteractionTool* tool = interactionTool.Get();
    if (tool == nullptr) return;
    const InteractionToolBehaviourSettings& b = *tool->InteractionToolSettings();
    const float dt = Engine::Time::DeltaTime();
    Engine::Transform* t = GetTransform();
    // The velocity members carry the motion from one update to the next; a local variable would
    // restart the easing from rest every time.
    t->SetPosition(Engine::MathUtil::SmoothDamp(t->GetPosition(), targetPosition, movingVelocity, b.MovementSmoothTime(),
                                                b.MovementMaxSpeed(), dt));
    t->SetLocalRotation(Kerno::QuaternionExtensions::SmoothDamp(t->GetLocalRotation(), targetRotation, rotationVelocity,
                                                                b.RotationSmoothTime(), b.RotationMaxSpeed(), dt));
    // Scale is not smoothed: it is reapplied on each update, so a changed setting shows at once.
    t->SetLocalScale(glm::vec3(Scale()));
    if (Engine::Transform* pivot = InteractRotationPivot.Get()) {
        pivot->SetLocalRotation(Kerno::QuaternionExtensions::SmoothDamp(pivot->GetLocalRotation(), pivotTargetRotation,
                                                                        pivotRotationVelocity, b.RotationSmoothTime(),
                                                                        b.RotationMaxSpeed(), dt));
    }
}

void InteractionToolController::HandleStartMove() {
    PlayIf(StartMoveParticles);
    PlayIf(MoveParticles);
}

// The position target is refreshed on every move, but rotation is touched only when the settings
// ask to face the object; otherwise the idle or interaction rotation set elsewhere stays in force.
void InteractionToolController::HandleMove() {
    InteractionTool* tool = interactionTool.Get();
    if (tool == nullptr) return;
    targetPosition = tool->ToolTargetPosition();
    const InteractionToolPositionSettings* s = Settings();
    if (s == nullptr || !s->FaceInteractionObject()) return;
    if (!tool->IsOnTarget()) {
        targetRotation = kIdentity;
        return;
    }
    // The normal points out of the surface, so negating it makes the tool look into it: a normal
    // of (0, 0, -1) gives the direction (0, 0, 1).
    const glm::vec3 euler = Engine::Rotation::ToEuler(Engine::Rotation::LookRotation(-tool->SnapHit().normal, s->HintUpVector()));
    // trackAxes multiplies each angle, so 0 locks an axis and 1 follows it fully: angles (30, 45,
    // 10) with axes (0, 1, 0) become (0, 45, 0).
    targetRotation = Engine::Rotation::Euler(euler * s->TrackAxes());
}

void InteractionToolController::HandleIdleChange() {
    if (InteractionTool* tool = interactionTool.Get()) targetPosition = tool->ToolTargetPosition();
}

void InteractionToolController::HandleStopMove() {
    StopIf(MoveParticles);
    PlayIf(StopMoveParticles);
}

void InteractionToolController::HandleStartInteraction() {
    const InteractionToolPositionSettings* s = Settings();
    const glm::quat interaction = s ? Engine::Rotation::Euler(s->InteractionRotation()) : kIdentity;
    if (InteractRotationPivot.Get() != nullptr) pivotTargetRotation = interaction;
    else if (s == nullptr || !s->FaceInteractionObject()) targetRotation = interaction;
    if (Engine::Animator* a = InteractionAnimator.Get()) a->SetBool("IsInteracting", true);
    PlayIf(StartInteractionParticles);
    PlayIf(InteractionParticles);
}

void InteractionToolController::HandleStopInteraction() {
    StopIf(InteractionParticles);
    PlayIf(StopInteractionParticles);
    if (Engine::Animator* a = InteractionAnimator.Get()) a->SetBool("IsInteracting", false);
    const InteractionToolPositionSettings* s = Settings();
    const glm::quat idle = s ? Engine::Rotation::Euler(s->IdleRotation()) : kIdentity;
    // The root returns to no rotation here because the pivot holds the idle tilt; without a pivot
    // the root takes the tilt itself. If facing is enabled, the next move event sets the root's
    // target again.
    if (InteractRotationPivot.Get() != nullptr) {
        pivotTargetRotation = idle;
        targetRotation = kIdentity;
    } else {
        targetRotation = idle;
    }
}

}  // namespace Ombrix::Corvel::InteractionTool
