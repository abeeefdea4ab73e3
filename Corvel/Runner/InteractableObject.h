#pragma once
#include "Corvel/Runner/RunnerEvents.h"
#include "Engine/Core/Component.h"
#include "Engine/Physics/LayerMask.h"
#include "Engine/Physics/TriggerReceiver.h"

namespace Ombrix::Corvel::Runner {

// Something on the track the runner can touch. Reports the runner's touch once while enabled,
// and a fader's touch once whether enabled or not; a reset (the level played again) lets both
// be reported anew.
class InteractableObject : public Engine::Component, public Engine::TriggerReceiver {
public:
    bool EnableOnStart = true;
    Engine::LayerMask Player;
    Engine::LayerMask Fader;
    Engine::Event<> OnEnable;
    RunnerControllerEvent OnPlayerHit;
    FaderEvent OnFaderHit;

    // Takes part from now on; raises OnEnable the first time only.
    void Enable();
    void ResetHits();

    bool IsEnabled() const { return isEnabled; }
    bool HasHitPlayer() const { return alreadyHitPlayer; }
    bool HasHitFader() const { return alreadyHitFader; }

    void OnTriggerEnter(Engine::Collider& other) override;

private:
    bool alreadyHitPlayer = false;
    bool alreadyHitFader = false;
    bool isEnabled = false;
};

}  // namespace Ombrix::Corvel::Runner
