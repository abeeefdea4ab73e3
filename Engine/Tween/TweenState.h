#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Object.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Curve.h"
#include "Engine/Tween/Easing.h"
#include "Engine/Tween/LoopType.h"

namespace Engine {

// The shared state behind a Tween handle: settings, callbacks, the value plumbing and the
// position on its time line. The TweenManager steps top-level states; a sequence steps its
// children on its own time line. Handles and the manager share ownership, so a handle kept past
// a kill stays safe to query.
//
// Time line of one state: [delay][loop 0][loop 1]...; `position` runs over all of it. A state
// starts (reads its start value, calls OnStart) when the position first reaches the delay.
class TweenState {
public:
    enum class Kind { Tweener, Sequence };
    using Callback = std::function<void()>;

    explicit TweenState(Kind k) : kind(k) {}
    TweenState(const TweenState&) = delete;
    TweenState& operator=(const TweenState&) = delete;

    // Fields read by every step come first, so a step touches one or two cache lines.

    // Play state.
    bool playing = true;
    bool started = false;
    bool complete = false;
    bool killed = false;
    bool fresh = true;  // the next step is this state's first: it moves by zero
    bool realTime = false;
    bool autoKill = true;
    bool hasTarget = false;
    TweenState* parent = nullptr;
    double position = 0.0;
    int loop = 0;

    // Settings.
    const Kind kind;
    LoopType loopType = LoopType::Restart;
    int loops = 1;  // -1: forever
    double duration = 0.0;  // of one loop; a sequence's is the end of its last child
    double delay = 0.0;
    Ref<Object> target;
    Ease ease = Ease::OutQuad;
    float overshoot = Easing::kUnset;
    float period = Easing::kUnset;
    bool relative = false;
    bool snapping = false;
    std::shared_ptr<const Curve> curve;

    // Tweeners: `apply` writes the value for an eased fraction, the raw fraction of the loop and
    // the number of incremental loops done; `setup` reads the start value when the tween starts.
    std::function<void(const TweenState&, float eased, float raw, int increments)> apply;
    Callback onUpdate;
    std::function<void(TweenState&)> setup;
    Callback onStart, onStepComplete, onComplete, onKill;
    std::string id;

    // Sequences.
    struct Child {
        std::shared_ptr<TweenState> tween;
        double start = 0.0;
        double length = 0.0;  // delay + all loops
    };
    std::vector<Child> children;
    double lastStart = 0.0;  // where Join puts the next child
    double sequenceTime = 0.0;

    double FullDuration() const;
    bool TargetDead() const { return hasTarget && !target.IsAlive(); }
    bool InSequence() const { return parent != nullptr; }

    // Moves to `newPosition` on the full time line, writing values and calling callbacks.
    // `backward` is set when a parent sequence plays this state in reverse or rewinds it.
    void Goto(double newPosition, bool backward = false);
    // Back to the very start, values included; the next step starts it again.
    void Rewind();
    // Jumps to the end (an endless tween ends its current loop) and calls the completion callbacks.
    void Complete();
    // Kills it: OnKill for its children (sequence) and itself. Without completing, values stay
    // where they are.
    void Kill(bool complete);
    // Kills without any callback: its target is gone.
    void KillQuietly();
    // Drops every function it holds (and its children's), breaking cycles through captured
    // handles. Only between steps, never from inside a callback.
    void ReleaseCallbacks();

    float EvaluateEase(float t) const;

private:
    void Start();
    void ApplyTweener(int loopIndex, double loopPosition);
    void AdvanceSequence(int newLoop, double loopPosition, bool backward);
    void MoveChildren(double from, double to);
};

}  // namespace Engine
