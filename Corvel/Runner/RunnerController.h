#pragma once
#include "Corvel/Runner/RunnerEvents.h"
#include "Kerno/BB/StoredBehaviour.h"

namespace Ombrix::Corvel::Runner {

// The runner's events; what a hit or a pick-up does is up to their listeners. On the blackboard
// at every level set-up.
class RunnerController : public Kerno::BB::StoredBehaviour {
public:
    Engine::Event<> OnReset;
    Engine::Event<> OnStartRun;
    Engine::Event<> OnFinishRun;
    HazardEvent OnHazardHit;
    PowerUpEvent OnPowerUpHit;

    void ResetController() { OnReset.Invoke(); }
    void StartRun() { OnStartRun.Invoke(); }
    void FinishRun() { OnFinishRun.Invoke(); }
    void HazardHit(Hazard& hazard) { OnHazardHit.Invoke(hazard); }
    void PowerUpHit(PowerUp& powerUp) { OnPowerUpHit.Invoke(powerUp); }
};

}  // namespace Ombrix::Corvel::Runner
