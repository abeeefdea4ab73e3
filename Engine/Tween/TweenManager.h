#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/vec3.hpp>

#include "Engine/Core/FrameSystem.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Random.h"
#include "Engine/Tween/Sequence.h"
#include "Engine/Tween/Tween.h"
#include "Engine/Tween/TweenState.h"
#include "Engine/Tween/TweenValue.h"

namespace Engine {

class Runtime;

// The engine's tween service: `Runtime::GetService<TweenManager>()` (or TweenManager::Get()).
// It steps every playing top-level tween once per frame in the AfterRoutines stage, after
// routines resumed and before the after-all-updates hooks.
//
// Timing: a new (or restarted) tween takes its first step with zero delta, in the first tween
// stage after it was made; from then on it advances by the frame's game delta (or real delta).
// A tween made before this frame's tween stage therefore starts in this frame, and a
// zero-duration one completes in it. With a fixed step dt a tween of delay d and duration D
// completes ceil((d + D) / dt) frames after the frame it started in.
class TweenManager : public FrameSystem {
public:
    template <class T>
    using Getter = std::type_identity_t<std::function<T()>>;
    template <class T>
    using Setter = std::type_identity_t<std::function<void(T)>>;

    explicit TweenManager(Runtime& runtime);
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The current runtime's manager.
    static TweenManager& Get();

    // Tweens a value from what `getter` reads when the tween starts to `endValue`. T is float,
    // int, glm::vec2/3/4, Color or glm::quat. With a target the tween ends quietly once the
    // target is destroyed, and never calls the getter or setter after that.
    template <class T>
    Tween To(Ref<Object> target, Getter<T> getter, Setter<T> setter, T endValue, float duration) {
        Tween tween = To<T>(std::move(getter), std::move(setter), endValue, duration);
        tween.SetTarget(target);
        return tween;
    }
    template <class T>
    Tween To(Getter<T> getter, Setter<T> setter, T endValue, float duration);

    // Pushes the value by `strength` and springs back to the start over `duration`, with
    // `vibrato` oscillations; `elasticity` scales the swings past the start (0 none, 1 full).
    // Ends exactly at the start value. Eases linearly unless set otherwise.
    Tween Punch(Ref<Object> target, Getter<glm::vec3> getter, Setter<glm::vec3> setter, const glm::vec3& strength,
                float duration, int vibrato = 10, float elasticity = 1.0f);
    // Shakes the value around its start with `vibrato` oscillations of up to `strength` per
    // axis, each direction turned by up to `randomness` degrees at random (0: straight back and
    // forth along the strength); `fadeOut` shrinks the swings towards the end. Ends exactly at
    // the start value. Eases linearly unless set otherwise.
    Tween Shake(Ref<Object> target, Getter<glm::vec3> getter, Setter<glm::vec3> setter, float duration,
                const glm::vec3& strength, int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);

    // Calls `callback` once after `delay` seconds (real time when `realTime`).
    Tween DelayedCall(float delay, std::function<void()> callback, bool realTime = false);
    Sequence CreateSequence();

    // Kill every top-level tween of the target / with the id / at all; returns how many.
    int KillAll(Ref<Object> target, bool complete = false);
    int KillById(std::string_view id, bool complete = false);
    int KillEverything(bool complete = false);
    // Top-level tweens that are not killed (playing, paused or waiting).
    std::size_t ActiveCount() const;

    // Ease given to new tweens (OutQuad unless changed).
    Ease GetDefaultEase() const { return defaultEase_; }
    void SetDefaultEase(Ease ease) { defaultEase_ = ease; }
    // The seeded source of shake directions; same seed, same shakes.
    Random& GetRandom() { return random_; }

    // Steps every tween by explicit deltas; the runtime's stage calls this with its own.
    void Step(double gameDelta, double realDelta);
    void RunStage(FrameStage stage) override;

private:
    std::shared_ptr<TweenState> NewState(TweenState::Kind kind, double duration);
    Tween Add(std::shared_ptr<TweenState> state);
    void RemoveDead();

    Runtime& runtime_;
    std::vector<std::shared_ptr<TweenState>> tweens_;
    Ease defaultEase_ = Ease::OutQuad;
    Random random_{0x5eedu};
};

template <class T>
Tween TweenManager::To(Getter<T> getter, Setter<T> setter, T endValue, float duration) {
    using V = TweenValue<T>;
    struct Values {
        std::function<T()> get;
        std::function<void(T)> set;
        T end;
        T from{};
        T to{};
    };
    auto state = NewState(TweenState::Kind::Tweener, duration);
    auto values = std::make_shared<Values>(Values{std::move(getter), std::move(setter), endValue, T{}, T{}});
    state->setup = [values](TweenState& s) {
        values->from = values->get();
        values->to = s.relative ? V::Offset(values->from, values->end) : values->end;
    };
    state->apply = [values](const TweenState& s, float eased, float, int increments) {
        T v = V::Interpolate(values->from, values->to, eased);
        if (increments != 0) v = V::Increment(v, values->from, values->to, increments);
        if (s.snapping) v = V::Snap(v);
        values->set(v);
    };
    return Add(std::move(state));
}

}  // namespace Engine
