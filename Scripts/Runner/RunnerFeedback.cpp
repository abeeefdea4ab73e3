/*
 * Turns the runner controller's events into effects. A hazard hit plays a haptic and a sound and
 * cuts the forward speed, which a routine then raises back; a power-up hit plays its pick-up
 * effects and hides the object. Hidden objects are remembered, so the reset event can show them
 * again while it also restores the speed, the counters and faded objects. The listeners are held
 * from OnEnable to OnDisable, with this component as their owner.
 */
#include "Scripts/Runner/RunnerFeedback.h"

#include <algorithm>

#include "Corvel/Runner/ConstantForwardMovement.h"
#include "Corvel/Runner/Hazard.h"
#include "Corvel/Runner/InteractableObject.h"
#include "Corvel/Runner/InteractableObjectsController.h"
#include "Corvel/Runner/PowerUp.h"
#include "Corvel/Runner/RunnerController.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Tween/TweenManager.h"
#include "Engine/Routines/Awaitables.h"
#include "Kerno/Haptics/HapticsManager.h"
#include "Scripts/SceneEffects/ParticleManager.h"

using namespace Ombrix::Corvel::Runner;

ENGINE_CONTENT_TYPE(RunnerFeedback) {
    type.Base<Engine::Component>()
        .Field("RunnerController", &RunnerFeedback::RunnerController)
        .Field("Movement", &RunnerFeedback::Movement)
        .Field("Objects", &RunnerFeedback::Objects)
        .Field("SlowFactor", &RunnerFeedback::SlowFactor)
        .Field("SlowSeconds", &RunnerFeedback::SlowSeconds)
        .Field("HitHaptic", &RunnerFeedback::HitHaptic)
        .Field("HitSFX", &RunnerFeedback::HitSFX)
        .Field("PickUpSFX", &RunnerFeedback::PickUpSFX)
        .Field("PickUpParticles", &RunnerFeedback::PickUpParticles);
}

namespace {

void ShowRenderers(Engine::SceneObject& object, bool shown) {
    for (Engine::Renderer* r : object.GetComponentsInChildren<Engine::Renderer>(true)) r->SetEnabled(shown);
}

}  // namespace

void RunnerFeedback::OnEnable() {
    if (Ombrix::Corvel::Runner::RunnerController* c = RunnerController.Get()) {
        // The last argument is the owner under which OnDisable removes the listener again; each
        // lambda holds a bare pointer to this component.
        c->OnHazardHit.AddListener([this](Hazard& h) { OnHazard(h); }, this);
        c->OnPowerUpHit.AddListener([this](PowerUp& p) { OnPowerUp(p); }, this);
        c->OnReset.AddListener([this] { OnReset(); }, this);
    }
}

void RunnerFeedback::OnDisable() {
    if (Ombrix::Corvel::Runner::RunnerController* c = RunnerController.Get()) {
        c->OnHazardHit.RemoveListeners(this);
        c->OnPowerUpHit.RemoveListeners(this);
        c->OnReset.RemoveListeners(this);
    }
}

void RunnerFeedback::OnHazard(Hazard&) {
    ++hazardHits_;
    if (auto* haptics = Ombrix::Kerno::Haptics::HapticsManager::Instance()) haptics->Play(HitHaptic);
    HitSFX.Play();
    ConstantForwardMovement* movement = Movement.Get();
    if (movement == nullptr) return;
    // Read at the first hit only. A hit during recovery would otherwise take the lowered speed for
    // the full one: with 10 and a factor of 0.5, a second hit would slow from 5 to 2.5.
    if (fullSpeed_ < 0.0f) fullSpeed_ = movement->ForwardMovementSpeed;
    movement->ForwardMovementSpeed = fullSpeed_ * SlowFactor;
    // A recovery left from an earlier hit has to end first, or two routines would both write the
    // speed.
    recover_.Stop();
    recover_ = StartRoutine(Recover());
}

Engine::Routine RunnerFeedback::Recover() {
    // Back to full speed evenly over SlowSeconds.
    const float from = fullSpeed_ * SlowFactor;
    // With a full speed of 10, a factor of 0.5 and one second, half a second in gives 5 + 5 * 0.5
    // = 7.5. A SlowSeconds of 0 skips the loop and so its division.
    for (float t = 0.0f; t < SlowSeconds;) {
        co_await Engine::NextFrame{};
        t += Engine::Time::DeltaTime();
        if (ConstantForwardMovement* movement = Movement.Get()) {
            movement->ForwardMovementSpeed = from + (fullSpeed_ - from) * std::min(1.0f, t / SlowSeconds);
        }
    }
    if (ConstantForwardMovement* movement = Movement.Get()) movement->ForwardMovementSpeed = fullSpeed_;
}

void RunnerFeedback::OnPowerUp(PowerUp& powerUp) {
    ++powerUps_;
    PickUpSFX.Play();
    Engine::SceneObject* object = powerUp.GetSceneObject();
    if (PickUpParticles) {
        if (auto* particles = ParticleManager::Instance()) particles->Play(PickUpParticles.get(), object->GetTransform()->GetPosition());
    }
    // Picked up: it goes from sight (its touch is reported once anyway).
    ShowRenderers(*object, false);
    // Kept as a ref because the object may be gone by the time OnReset wants to show it again.
    pickedUp_.emplace_back(object);
}

void RunnerFeedback::OnReset() {
    // Stopped before the speed is restored, so that no later recovery step lowers it again.
    recover_.Stop();
    // fullSpeed_ is still -1 when no hazard was hit; the movement then keeps the speed it has.
    if (ConstantForwardMovement* movement = Movement.Get(); movement != nullptr && fullSpeed_ >= 0.0f) {
        movement->ForwardMovementSpeed = fullSpeed_;
    }
    for (const auto& ref : pickedUp_) {
        if (Engine::SceneObject* o = ref.Get()) ShowRenderers(*o, true);
    }
    pickedUp_.clear();
    hazardHits_ = powerUps_ = 0;
    if (const InteractableObjectsController* objects = Objects.Get()) {
        for (const auto& ref : objects->GetInteractableObjects()) {
            if (InteractableObject* o = ref.Get()) Unfade(*o->GetSceneObject());
        }
    }
}

void RunnerFeedback::Unfade(Engine::SceneObject& object) {
    for (Engine::Renderer* renderer : object.GetComponentsInChildren<Engine::Renderer>(true)) {
        for (Engine::Material* m : renderer->GetMaterials()) {
            if (m == nullptr || !m->HasProperty("_Color")) continue;
            // A fade still running on the material would overwrite the alpha set below, so it is
            // ended first.
            Engine::TweenManager::Get().KillAll(Engine::Ref<Engine::Object>(m));
            Engine::Color c = m->GetColor("_Color");
            c.a = 1.0f;
            m->SetColor("_Color", c);
        }
    }
    for (Engine::Collider* c : object.GetComponentsInChildren<Engine::Collider>(true)) c->SetEnabled(true);
}
