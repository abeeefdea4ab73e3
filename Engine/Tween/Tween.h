#pragma once
#include <functional>
#include <memory>
#include <string>

#include "Engine/Core/Object.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Curve.h"
#include "Engine/Tween/Easing.h"
#include "Engine/Tween/LoopType.h"

namespace Engine {

class TweenState;

// Handle to a tween or sequence made by the TweenManager (or the shortcuts). Copies name the
// same tween; a default-constructed handle names none, and every call on it does nothing.
// A handle stays safe to query after its tween was killed.
//
// Setters chain and are meant for the frame the tween is made in: `SetDelay` and `SetLoops`
// throw std::logic_error once the tween is inside a sequence (the sequence placed it already).
// Playing a tween inside a sequence is the sequence's job: control calls on it throw too.
//
// Callback order within one step: OnStart (once it starts, after its delay), OnUpdate,
// OnStepComplete (each loop end), OnComplete; OnKill when it is killed, which is also right after
// completing unless auto-kill was switched off. A tween whose target object is gone ends quietly
// at its next step: no setter, no callback at all.
class Tween {
public:
    using Callback = std::function<void()>;

    Tween() = default;
    explicit Tween(std::shared_ptr<TweenState> state) : state_(std::move(state)) {}

    Tween& SetEase(Ease ease, float overshoot = Easing::kUnset, float period = Easing::kUnset);
    // Eases along the curve over 0..1; the curve replaces the ease until SetEase(Ease) again.
    Tween& SetEase(const Curve& curve);
    Tween& SetDelay(float seconds);
    // -1 loops forever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // The end value is an offset from the value the tween starts from.
    Tween& SetRelative(bool relative = true);
    // Values are rounded to whole numbers (halves to even).
    Tween& SetSnapping(bool snapping = true);
    // Advances with unscaled real time instead of game time.
    Tween& SetRealTime(bool realTime = true);
    Tween& SetId(std::string id);
    // The object the tween is about; the tween ends quietly once it is destroyed. A null Ref
    // clears the target.
    Tween& SetTarget(Ref<Object> target);
    // Off: a completed tween stays (paused at its end) until killed, so it can be restarted.
    Tween& SetAutoKill(bool autoKill);

    Tween& OnStart(Callback callback);
    Tween& OnUpdate(Callback callback);
    Tween& OnStepComplete(Callback callback);
    Tween& OnComplete(Callback callback);
    Tween& OnKill(Callback callback);

    void Play();
    void Pause();
    void TogglePause();
    // Back to the start values; plays from the start (OnStart runs again), delay included.
    void Restart();
    // Jumps to the end values and completes; an endless tween ends its current loop.
    void Complete();
    // Stops it for good; with `complete`, first jumps to the end and completes.
    void Kill(bool complete = false);

    bool IsValid() const { return state_ != nullptr; }
    // Not killed (a completed tween with auto-kill is killed).
    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    bool HasStarted() const;
    // Seconds played, without the delay; with includeLoops, over every loop so far.
    float Elapsed(bool includeLoops = true) const;
    // Seconds of one loop, or of all loops (infinity when endless); without the delay.
    float Duration(bool includeLoops = true) const;
    int CompletedLoops() const;
    const std::string& GetId() const;
    Ref<Object> GetTarget() const;

    TweenState* State() const { return state_.get(); }
    const std::shared_ptr<TweenState>& SharedState() const { return state_; }

    friend bool operator==(const Tween& a, const Tween& b) { return a.state_ == b.state_; }

protected:
    // Throws std::logic_error when the tween is inside a sequence.
    void RequireTopLevel(const char* call) const;

    std::shared_ptr<TweenState> state_;
};

}  // namespace Engine
