#pragma once
#include <memory>
#include <vector>

#include "Engine/Content/Template.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Routines/Routine.h"
#include "Engine/Routines/RoutineHandle.h"
#include "Kerno/Haptics/HapticPattern.h"
#include "Kerno/SFX/SFXPlay.h"

namespace Ombrix::Corvel::Runner {
class ConstantForwardMovement;
class Hazard;
class InteractableObjectsController;
class PowerUp;
class RunnerController;
}  // namespace Ombrix::Corvel::Runner

// What the runner's touches do in the game: a hazard slows the runner down for a moment with a
// haptic and a thud; a power-up is picked up with a chime and a burst of sparkles. Each reset
// (the set-up before a run) gives back the full speed, the picked-up power-ups and what a fader
// faded (seen and solid again), so a level played again on the same scene has all of them.
class RunnerFeedback : public Engine::Component {
public:
    Engine::Ref<Ombrix::Corvel::Runner::RunnerController> RunnerController;
    Engine::Ref<Ombrix::Corvel::Runner::ConstantForwardMovement> Movement;
    Engine::Ref<Ombrix::Corvel::Runner::InteractableObjectsController> Objects;
    float SlowFactor = 0.5f;   // share of the forward speed left right after a hit
    float SlowSeconds = 1.0f;  // time to get back to full speed
    Ombrix::Kerno::Haptics::HapticPattern HitHaptic = Ombrix::Kerno::Haptics::HapticPattern::HeavyImpact;
    Ombrix::Kerno::SFX::SFXPlay HitSFX;
    Ombrix::Kerno::SFX::SFXPlay PickUpSFX;
    std::shared_ptr<Engine::Template> PickUpParticles;

    int GetHazardHits() const { return hazardHits_; }
    int GetPowerUps() const { return powerUps_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnHazard(Ombrix::Corvel::Runner::Hazard& hazard);
    void OnPowerUp(Ombrix::Corvel::Runner::PowerUp& powerUp);
    void OnReset();
    static void Unfade(Engine::SceneObject& object);
    Engine::Routine Recover();

    float fullSpeed_ = -1.0f;  // the authored forward speed, read at the first hit
    int hazardHits_ = 0;
    int powerUps_ = 0;
    Engine::RoutineHandle recover_;
    std::vector<Engine::Ref<Engine::SceneObject>> pickedUp_;
};
