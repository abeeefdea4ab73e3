#pragma once
#include <map>
#include <memory>
#include <string>

#include "Engine/Animation/AnimatorController.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace Engine {

// Plays an AnimatorController on its object: keeps parameter values and the current state,
// advances the state's clip each frame by the game delta x speed x the state's speed, fires the
// clip's events (once per loop, when the playhead passes their time) through the
// AnimationEventRegistry, applies the clip's curves, then takes the first transition whose
// conditions hold (any-state transitions first). A trigger is used up by the transition it fires.
class Animator : public Component {
public:
    float speed = 1.0f;

    AnimatorController* GetController() const { return controller_.Get(); }
    // Rebinds: parameters back to their defaults, the default state from its start.
    void SetController(AnimatorController* controller);
    // The controller as an asset this animator keeps alive (content names it by path).
    void SetControllerAsset(std::shared_ptr<AnimatorController> controller) {
        controllerAsset_ = std::move(controller);
        SetController(controllerAsset_.get());
    }
    const std::shared_ptr<AnimatorController>& GetControllerAsset() const { return controllerAsset_; }
    void Rebind();

    // Unknown names log "Parameter 'name' does not exist." and change nothing (getters read 0).
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;

    // The current state's name ("" without a controller), seconds into it, and normalised time
    // (loops counted: 2.5 is halfway through the third loop).
    std::string GetCurrentStateName() const;
    float GetStateTime() const { return static_cast<float>(stateTime_); }
    float GetNormalizedTime() const;
    bool IsInState(const std::string& name) const { return GetCurrentStateName() == name; }

    // Advances by dt seconds of game time (the frame update calls it).
    void Advance(double dt);

protected:
    void OnUpdate() override;

private:
    bool Check(const std::string& name, AnimatorController::ParameterType type, const char* what) const;
    bool Holds(const AnimatorController::Condition& c) const;
    // False when the animator died while dispatching.
    bool FireEvents(const AnimationClip& clip, double from, double to);
    void EnterState(int state);

    Ref<AnimatorController> controller_;
    std::shared_ptr<AnimatorController> controllerAsset_;
    std::map<std::string, float> values_;
    int state_ = -1;
    double stateTime_ = 0.0;  // double: a fixed step like 0.1 s must not drift past a loop end
};

}  // namespace Engine
