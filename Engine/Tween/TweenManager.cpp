/*
 * Creates tween states, keeps them in one list and steps the top-level ones each frame. A factory
 * fills a state with `setup`, which captures the start value, and `apply`, which writes a value
 * for a given fraction; the state calls both from Goto. Callbacks may add tweens while the list is
 * being walked, so loops go by index and killed entries stay in place until RemoveDead runs at the
 * end of Step. Tweens that joined a sequence leave the list there too and live on through the
 * sequence.
 */
#include "Engine/Tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>
#include <string>

#include <glm/geometric.hpp>

#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Math/Rotation.h"

namespace Engine {

TweenManager::TweenManager(Runtime& runtime) : runtime_(runtime) {
    random_.SetSeed(runtime.GetOptions().seed);
    runtime_.AddSystem(FrameStage::AfterRoutines, this);
}

TweenManager::~TweenManager() {
    // Unregistered first, so the runtime no longer holds a pointer to this manager while the
    // tweens are torn down.
    runtime_.RemoveSystem(this);
    // The scenes are gone by now: nothing may call into them.
    for (auto& t : tweens_) {
        t->KillQuietly();
        // Handles kept elsewhere can outlive the manager, so their states must let go of captured
        // objects here, including the `this` held by a shake.
        t->ReleaseCallbacks();
    }
}

TweenManager& TweenManager::Get() { return Runtime::Current().GetService<TweenManager>(); }

std::shared_ptr<TweenState> TweenManager::NewState(TweenState::Kind kind, double duration) {
    auto state = std::make_shared<TweenState>(kind);
    // A negative duration becomes 0, which the state treats as a loop that is finished as soon as
    // it starts.
    state->duration = std::max(0.0, duration);
    state->ease = defaultEase_;
    return state;
}

Tween TweenManager::Add(std::shared_ptr<TweenState> state) {
    // Copied into the list before the move, so the list and the returned handle share ownership.
    tweens_.push_back(state);
    return Tween(std::move(state));
}

Sequence TweenManager::CreateSequence() {
    // The length starts at 0 because there are no children yet.
    auto state = NewState(TweenState::Kind::Sequence, 0.0);
    tweens_.push_back(state);
    return Sequence(std::move(state));
}

Tween TweenManager::DelayedCall(float delay, std::function<void()> callback, bool realTime) {
    auto state = NewState(TweenState::Kind::Tweener, 0.0);
    state->delay = std::max(0.0f, delay);
    state->realTime = realTime;
    // The callback runs as `setup`, which the state calls once the position reaches the delay.
    // There is no `apply`, so no value is written, and with zero duration the tween completes in
    // that same step. Restarting it runs the callback again.
    state->setup = [cb = std::move(callback)](TweenState&) {
        if (cb) cb();
    };
    return Add(std::move(state));
}

namespace {

// One punch: sine swings under a linear decay; swings past the start scaled by elasticity.
float PunchWave(float t, int vibrato, float elasticity) {
    // With vibrato 1 and elasticity 0.5, t = 0.25 gives 1 * 0.75 = 0.75, and t = 0.75 gives -0.5 *
    // 0.25 = -0.125. A vibrato below 1 counts as 1.
    const float s = std::sin(2.0f * std::numbers::pi_v<float> * static_cast<float>(std::max(1, vibrato)) * t);
    return (s < 0.0f ? s * elasticity : s) * (1.0f - t);
}

}  // namespace

Tween TweenManager::Punch(Ref<Object> target, Getter<glm::vec3> getter, Setter<glm::vec3> setter,
                          const glm::vec3& strength, float duration, int vibrato, float elasticity) {
    struct Values {
        std::function<glm::vec3()> get;
        std::function<void(glm::vec3)> set;
        glm::vec3 from{0.0f};
    };
    // Shared by both lambdas: `setup` stores the start value that `apply` offsets from.
    auto values = std::make_shared<Values>();
    values->get = std::move(getter);
    values->set = std::move(setter);
    auto state = NewState(TweenState::Kind::Tweener, duration);
    state->ease = Ease::Linear;
    elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    state->setup = [values](TweenState&) { values->from = values->get(); };
    state->apply = [values, strength, vibrato, elasticity](const TweenState&, float eased, float raw, int) {
        // Tests the raw fraction, not the eased one, so the value lands exactly on the start even
        // with a curve that does not end at 1.
        if (raw <= 0.0f || raw >= 1.0f) {
            values->set(values->from);
            return;
        }
        values->set(values->from + strength * PunchWave(eased, vibrato, elasticity));
    };
    Tween tween = Add(std::move(state));
    tween.SetTarget(target);
    return tween;
}

Tween TweenManager::Shake(Ref<Object> target, Getter<glm::vec3> getter, Setter<glm::vec3> setter, float duration,
                          const glm::vec3& strength, int vibrato, float randomness, bool fadeOut) {
    struct Values {
        std::function<glm::vec3()> get;
        std::function<void(glm::vec3)> set;
        glm::vec3 from{0.0f};
        std::vector<glm::vec3> points;  // offsets from the start, first and last zero
    };
    auto values = std::make_shared<Values>();
    values->get = std::move(getter);
    values->set = std::move(setter);
    auto state = NewState(TweenState::Kind::Tweener, duration);
    state->ease = Ease::Linear;
    // Each oscillation is one swing to either side, so vibrato 10 gives 20 swings and 21 points.
    const int swings = 2 * std::max(1, vibrato);
    // Draws the whole path when the tween starts, so a restart reads a new start value and takes
    // new random directions.
    state->setup = [this, values, strength, swings, randomness, fadeOut](TweenState&) {
        values->from = values->get();
        const glm::vec3 base = glm::normalize(glm::vec3(1.0f));
        values->points.assign(1, glm::vec3(0.0f));
        for (int i = 1; i < swings; ++i) {
            glm::vec3 dir = base;
            if (randomness > 0.0f) {
                glm::vec3 axis = glm::cross(base, random_.OnUnitSphere());
                // A random vector nearly parallel to `base` gives a cross product too short to
                // serve as an axis; the direction then stays unturned.
                if (glm::length(axis) > 1e-4f)
                    dir = Rotation::AngleAxis(random_.Range(-randomness, randomness), axis) * base;
            }
            // With 20 swings, point 5 has amplitude 1 - 5/20 = 0.75.
            const float amplitude = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(swings) : 1.0f;
            const float side = i % 2 == 1 ? 1.0f : -1.0f;
            // Dividing by base.x turns the unrotated direction into (1, 1, 1), so without
            // randomness the offset is the strength times side and amplitude.
            values->points.push_back(side * amplitude * (dir / base.x) * strength);
        }
        values->points.push_back(glm::vec3(0.0f));
    };
    state->apply = [values, swings](const TweenState&, float eased, float raw, int) {
        if (raw <= 0.0f || raw >= 1.0f || values->points.size() < 2) {
            values->set(values->from);
            return;
        }
        // The clamp keeps an ease that overshoots 0..1 from indexing outside the points. With 20
        // swings, eased 0.13 gives 2.6: 60% of the way from point 2 to point 3.
        const float scaled = std::clamp(eased, 0.0f, 1.0f) * static_cast<float>(swings);
        // At eased 1 the index would be the last point, which has no successor; the cap gives the
        // last segment with f = 1 instead.
        const int i = std::min(static_cast<int>(scaled), swings - 1);
        const float f = scaled - static_cast<float>(i);
        const glm::vec3 offset = values->points[i] + (values->points[i + 1] - values->points[i]) * f;
        values->set(values->from + offset);
    };
    Tween tween = Add(std::move(state));
    tween.SetTarget(target);
    return tween;
}

int TweenManager::KillAll(Ref<Object> target, bool complete) {
    int count = 0;
    // Index loop: completing may make new tweens.
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        // A copy, not a reference: a callback that adds a tween may reallocate the vector.
        std::shared_ptr<TweenState> t = tweens_[i];
        // The hasTarget test keeps a null Ref from matching tweens that have no target.
        if (t->killed || t->InSequence() || !t->hasTarget || !(t->target == target)) continue;
        t->Kill(complete);
        ++count;
    }
    return count;
}

int TweenManager::KillById(std::string_view id, bool complete) {
    int count = 0;
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        std::shared_ptr<TweenState> t = tweens_[i];
        // Ids need not be unique; each top-level match is killed and counted.
        if (t->killed || t->InSequence() || t->id != id) continue;
        t->Kill(complete);
        ++count;
    }
    return count;
}

// The size is read again on each pass, so tweens created by the callbacks of this call are killed
// and counted too.
int TweenManager::KillEverything(bool complete) {
    int count = 0;
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        std::shared_ptr<TweenState> t = tweens_[i];
        if (t->killed || t->InSequence()) continue;
        t->Kill(complete);
        ++count;
    }
    return count;
}

std::size_t TweenManager::ActiveCount() const {
    return static_cast<std::size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) {
        // A completed tween with auto-kill off still counts, as it is not killed.
        return !t->killed && !t->InSequence();
    }));
}

void TweenManager::RunStage(FrameStage stage) {
    if (stage != FrameStage::AfterRoutines) return;
    const TimeState& time = runtime_.GetTime();
    Step(time.deltaTime, time.unscaledDeltaTime);
}

// Must not be called from a tween callback: RemoveDead would erase states and release functions
// that the outer step is still using.
void TweenManager::Step(double gameDelta, double realDelta) {
    // Index loop over a growing list: tweens made by callbacks take their first step this frame.
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        TweenState* t = tweens_[i].get();
        if (t->killed || t->parent != nullptr) continue;
        if (!t->playing || t->complete) {
            // Not stepping, but it must not outlive its target in the list.
            if (t->TargetDead()) t->KillQuietly();
            continue;
        }
        double delta = t->realTime ? realDelta : gameDelta;
        // Time that passed before the tween existed, or before it was rewound, must not count, so
        // the first step only applies the position it already has.
        if (t->fresh) {
            t->fresh = false;
            delta = 0.0;
        }
        try {
            t->Goto(t->position + delta);
            if (t->complete && t->autoKill) t->Kill(false);
        } catch (const std::exception& e) {
            // Like a throwing component hook: logged, and the frame goes on without this tween.
            Log::Error(std::string("Tween: a callback threw and the tween was killed: ") + e.what(), t->target.Get());
            // Quiet, so no further callback runs after the one that threw.
            t->KillQuietly();
        }
    }
    RemoveDead();
}

void TweenManager::RemoveDead() {
    std::erase_if(tweens_, [](const std::shared_ptr<TweenState>& t) {
        if (t->parent != nullptr) return true;  // its sequence holds it now
        if (!t->killed) return false;
        // A callback that captured its own tween's handle forms an ownership cycle, which erasing
        // the list entry alone would not break. This waits until the loop is over because a
        // function must not be destroyed while it runs.
        t->ReleaseCallbacks();
        return true;
    });
}

}  // namespace Engine
