#pragma once
#include <cstdint>
#include <memory>
#include <cstdint>
#include <vector>

#include "Corvel/Levels/BasePhase.h"
#include "Corvel/Transitions/TransitionDriver.h"
#include "Engine/Content/Template.h"
#include "Engine/Core/Ref.h"
#include "Engine/Routines/Routine.h"
#include "Kerno/SFX/SFXPlay.h"

namespace Ombrix::Corvel::Levels {

class PhaseComponent;

// A timed phase: enabled, plays its transitions, entered (a routine), current until it calls
// CompletePhase, exited (a routine), and disabled after the next phase's transition.
class LevelPhase : public BasePhase {
public:
    bool ShowIndicator = false;
    bool IsAutoCompletePhase = false;
    // Played when the phase's transition starts.
    Kerno::SFX::SFXPlay EnterSfx;
    bool HasCustomIndicator = false;
    // A phase-row marker of its own (a template whose root has a LevelPhaseIndicator).
    std::shared_ptr<Engine::Template> CustomPhaseIndicatorTemplate;
    bool SendPhaseAnalyticsEvents = false;
    bool OverrideMultitouch = false;
    bool HasMultitouch = false;
    Transitions::TransitionDriver TransitionDriver;
    // Filled by RegisterPhaseComponent; the phase flow uses the registry instead.
    std::vector<Engine::Ref<PhaseComponent>> PhaseComponents;

    // From the end of the enter routine until the exit routine starts.
    bool GetHasEnteredPhase() const { return hasEnteredPhase_; }
    void SetHasEnteredPhase(bool value) { hasEnteredPhase_ = value; }

    virtual bool DoesAndroidBackQuitGame() { return false; }
    virtual bool ShouldHandleAndroidBackButton() { return true; }
    virtual void OnEnablePhase() {}
    virtual void OnDisablePhase() {}
    // Clears the per-play state: at level reset and after every exit.
    virtual void OnPhaseReset() {}
    virtual Engine::Routine OnEnter() = 0;
    virtual Engine::Routine OnExit();

    void ResetPhase();
    void Enable();
    void Disable();
    Engine::Routine Enter();
    Engine::Routine Exit();
    // The phase's own multi-touch switch when it overrides it, else the global default.
    void SetMultitouch();
    static bool IsAnalyticsEnabled();
    void RegisterPhaseComponent(PhaseComponent& phaseComponent);

private:
    bool hasEnteredPhase_ = false;
    std::uint64_t resets_ = 0;
};

}  // namespace Ombrix::Corvel::Levels
