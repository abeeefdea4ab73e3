/*
 * Runs one state machine per instance over controller data that other animators may share, so the
 * parameter values, state index and state time live here. Parameters are kept as floats in one
 * map: the setters write it, Holds reads it for transition conditions. Each Advance moves the
 * time, fires the events passed, samples the clip and then takes at most one transition. Rebind
 * has to come first, since without a current state Advance does nothing.
 */
#include "Engine/Animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "Engine/Animation/AnimationEventRegistry.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"

namespace Engine {

using Type = AnimatorController::ParameterType;

void Animator::SetController(AnimatorController* controller) {
    controller_ = controller;
    Rebind();
}

// Clearing the map drops parameters that only the previous controller had. With no controller the
// state stays -1, which Advance and the state getters treat as nothing to play.
void Animator::Rebind() {
    values_.clear();
    state_ = -1;
    const AnimatorController* c = controller_.Get();
    if (c == nullptr) return;
    // Triggers start unset whatever default the data gives them.
    for (const auto& p : c->parameters) values_[p.name] = p.type == Type::Trigger ? 0.0f : p.defaultValue;
    EnterState(c->defaultState);
}

// Time past the exit point is not carried over: leaving at 1.03 s of a 1 s exit starts the next
// state at 0, not 0.03.
void Animator::EnterState(int state) {
    state_ = state;
    stateTime_ = 0.0f;
}

// Gate for all parameter calls; a null controller is reported like an unknown name. The getters'
// at() relies on the entry Rebind made, so a parameter added to the controller later needs another
// Rebind.
bool Animator::Check(const std::string& name, Type type, const char* what) const {
    const AnimatorController* c = controller_.Get();
    const AnimatorController::Parameter* p = c != nullptr ? c->FindParameter(name) : nullptr;
    if (p == nullptr) {
        Log::Warning("Parameter '" + name + "' does not exist.", this);
        return false;
    }
    // Bools and triggers are read with the same calls; numbers are kept apart.
    const bool flag = type == Type::Bool || type == Type::Trigger;
    const bool isFlag = p->type == Type::Bool || p->type == Type::Trigger;
    // SetBool on a trigger passes because both are flags; GetFloat on an int parameter is refused.
    if (flag != isFlag || (!flag && type != p->type)) {
        Log::Warning("Parameter '" + name + "' is not a " + what + ".", this);
        return false;
    }
    return true;
}

void Animator::SetBool(const std::string& name, bool value) {
    if (Check(name, Type::Bool, "bool")) values_[name] = value ? 1.0f : 0.0f;
}
bool Animator::GetBool(const std::string& name) const { return Check(name, Type::Bool, "bool") && values_.at(name) != 0.0f; }
void Animator::SetTrigger(const std::string& name) {
    if (Check(name, Type::Trigger, "trigger")) values_[name] = 1.0f;
}
void Animator::ResetTrigger(const std::string& name) {
    if (Check(name, Type::Trigger, "trigger")) values_[name] = 0.0f;
}
void Animator::SetFloat(const std::string& name, float value) {
    if (Check(name, Type::Float, "float")) values_[name] = value;
}
float Animator::GetFloat(const std::string& name) const { return Check(name, Type::Float, "float") ? values_.at(name) : 0.0f; }
// Ints share the float map, so they are exact only up to 16777216; 16777217 reads back as
// 16777216.
void Animator::SetInteger(const std::string& name, int value) {
    if (Check(name, Type::Int, "int")) values_[name] = static_cast<float>(value);
}
int Animator::GetInteger(const std::string& name) const {
    return Check(name, Type::Int, "int") ? static_cast<int>(values_.at(name)) : 0;
}

std::string Animator::GetCurrentStateName() const {
    const AnimatorController* c = controller_.Get();
    return c != nullptr && state_ >= 0 && state_ < static_cast<int>(c->states.size()) ? c->states[state_].name : std::string();
}

// A 2 s clip at 5 s gives 2.5. Advance holds non-looping clips at their length, so those stop at
// 1; a state without a clip stays at 0.
float Animator::GetNormalizedTime() const {
    const AnimatorController* c = controller_.Get();
    if (c == nullptr || state_ < 0) return 0.0f;
    const int clip = c->states[state_].clip;
    return clip >= 0 ? static_cast<float>(stateTime_ / c->clips[clip].length) : 0.0f;
}

bool Animator::Holds(const AnimatorController::Condition& cond) const {
    auto it = values_.find(cond.parameter);
    const float v = it != values_.end() ? it->second : 0.0f;
    switch (cond.mode) {
        case AnimatorController::ConditionMode::If: return v != 0.0f;
        case AnimatorController::ConditionMode::IfNot: return v == 0.0f;
        case AnimatorController::ConditionMode::Greater: return v > cond.threshold;
        case AnimatorController::ConditionMode::Less: return v < cond.threshold;
        case AnimatorController::ConditionMode::Equals: return v == cond.threshold;
        case AnimatorController::ConditionMode::NotEqual: return v != cond.threshold;
    }
    return false;
}

bool Animator::FireEvents(const AnimationClip& clip, double from, double to) {
    // Events whose time the playhead passes in [from, to), loops unrolled; the very end of a clip
    // that does not loop counts as passed when the playhead reaches it. Summed frame deltas are
    // never exact (ten steps of 0.1 s are not 1 s), so times within kSlack of a boundary count
    // as on it.
    constexpr double kSlack = 1e-6;
    const Ref<Animator> self(this);
    const double len = clip.length;
    // Both ends shift equally, so one step's end is the next step's start and a looped event on
    // the boundary is neither lost nor doubled.
    const double a = from - kSlack, b = to - kSlack;
    for (const AnimationEvent& e : clip.events) {
        int count = 0;
        if (clip.loop) {
            // Length 1, event at 0.25, playhead 0.9 to 2.3: k starts at 1, and 1.25 and 2.25 are
            // passed, so it fires twice. Without the max, an event at the clip's end would start
            // at k = -1 and fire at time 0.
            for (double k = std::max(0.0, std::ceil((a - e.time) / len)); k * len + e.time < b; k += 1.0) ++count;
        } else if ((e.time >= a && e.time < b) || (e.time >= len - kSlack && from < len && to >= len)) {
            count = 1;
        }
        for (int i = 0; i < count; ++i) {
            AnimationEventRegistry::Dispatch(*GetSceneObject(), e);
            // Tested after each dispatch, before the object is used again.
            if (!self || GetSceneObject() == nullptr) return false;
        }
    }
    return true;
}

void Animator::OnUpdate() { Advance(Time::State().deltaTime); }

void Animator::Advance(double dt) {
    AnimatorController* c = controller_.Get();
    if (c == nullptr || state_ < 0 || GetSceneObject() == nullptr) return;
    const AnimatorController::State& state = c->states[state_];
    // Never negative: time does not run backwards, and FireEvents needs from <= to.
    const double step = std::max(0.0, dt * speed * state.speed);
    const double from = stateTime_;
    if (state.clip >= 0) {
        const AnimationClip& clip = c->clips[state.clip];
        double to = from + step;
        // Snapping to the exact length lets the end event and an exit time of 1 trigger on this
        // step even if the sum came to 0.9999999999999999.
        if (!clip.loop && to >= clip.length - 1e-6) to = clip.length;
        // Stored before the events fire, so handlers that ask for the state time see the new one.
        stateTime_ = to;
        // A handler may destroy this animator or swap its controller.
        if (!FireEvents(clip, from, to) || controller_.Get() != c) return;
        clip.Sample(*GetSceneObject(), static_cast<float>(clip.loop ? std::fmod(stateTime_, double(clip.length)) : stateTime_));
    } else {
        stateTime_ = from + step;
    }
    const float normalized = GetNormalizedTime();
    auto take = [&](const AnimatorController::Transition& t) {
        if (t.hasExitTime && normalized < t.exitTime) return false;
        for (const auto& cond : t.conditions) {
            if (!Holds(cond)) return false;
        }
        if (!t.hasExitTime && t.conditions.empty()) return false;  // would fire every frame
        // Triggers are cleared only once the whole transition has passed; one blocked by another
        // condition stays set for a later frame.
        for (const auto& cond : t.conditions) {
            const auto* p = c->FindParameter(cond.parameter);
            if (p != nullptr && p->type == Type::Trigger) values_[cond.parameter] = 0.0f;
        }
        EnterState(t.to);
        return true;
    };
    for (const auto& t : c->transitions) {
        // Skipping the current state keeps an any-state transition from restarting its own target
        // while its conditions hold.
        if (t.from == -1 && t.to != state_ && take(t)) return;
    }
    for (const auto& t : c->transitions) {
        // A state may name itself as target here, which restarts it.
        if (t.from == state_ && take(t)) return;
    }
}

}  // namespace Engine
