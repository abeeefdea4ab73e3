/*
 * Moves one tween or sequence along its time line and turns each move into written values and
 * callbacks. Goto is the centre: it starts the state once the delay is over, splits the position
 * into a loop and a time within it, and passes these to ApplyTweener or, for a sequence, to
 * MoveChildren, which calls Goto on the children. User code can kill the state during any
 * callback, so `killed` is tested again after each one before work continues. Complete goes
 * through Goto as well, while Rewind writes the start values directly and resets the state.
 */
#include "Engine/Tween/TweenState.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {
namespace {

// Sums of fixed steps drift (ten steps of 0.1 make 0.9999999999999999); marks this close count
// as reached.
constexpr double kEpsilon = 1e-6;

}  // namespace

// Delay 1, duration 2 and 3 loops give 7. Infinity keeps an endless state from ever reaching the
// end test in Goto.
double TweenState::FullDuration() const {
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return delay + duration * loops;
}

float TweenState::EvaluateEase(float t) const {
    if (curve) return curve->Evaluate(t);
    return Easing::Evaluate(ease, t, overshoot, period);
}

void TweenState::Start() {
    started = true;
    loop = 0;
    sequenceTime = 0.0;
    // Runs before onStart, so the start value is read before that callback can change it. `setup`
    // may itself run user code that kills the tween, hence the test below.
    if (setup) setup(*this);
    if (onStart && !killed) onStart();
}

void TweenState::Goto(double newPosition, bool backward) {
    if (killed) return;
    if (TargetDead()) {
        KillQuietly();
        return;
    }
    const double full = FullDuration();
    newPosition = std::max(0.0, newPosition);
    // Snaps a sum that drifted just short of the end onto it, so completion is not put off by
    // another frame.
    if (newPosition >= full - kEpsilon) newPosition = full;
    if (!started) {
        // While waiting, or when moved backwards before it has started, the state only records the
        // position: no start value exists to write yet.
        if (backward || newPosition + kEpsilon < delay) {
            position = newPosition;
            return;
        }
        Start();
        if (killed) return;
    }
    position = newPosition;

    const bool atEnd = loops >= 0 && newPosition >= full;
    int newLoop = 0;
    double inLoop = duration;
    // The end belongs to the last loop at its full length, not to the beginning of a loop after
    // it. Zero duration takes this branch as well, which avoids dividing by it.
    if (atEnd || duration <= 0.0) {
        newLoop = std::max(0, loops - 1);
    } else {
        const double played = std::max(0.0, newPosition - delay);
        // With duration 2, 3.5 seconds played gives loop 1 at 1.5. When the epsilon lifts
        // 1.9999999 to loop 1, the time in the loop is slightly negative, and the clamp below
        // makes it 0.
        newLoop = static_cast<int>(std::floor((played + kEpsilon) / duration));
        if (loops > 0) newLoop = std::min(newLoop, loops - 1);
        inLoop = std::clamp(played - newLoop * duration, 0.0, duration);
    }
    // Must be taken before `loop` is updated. A jump from loop 0 to the end of 3 loops crosses 2,
    // and the completion below adds the third onStepComplete.
    const int crossed = backward ? 0 : std::max(0, newLoop - loop);

    if (kind == Kind::Sequence) {
        AdvanceSequence(newLoop, inLoop, backward);
    } else {
        ApplyTweener(newLoop, inLoop);
    }
    if (killed) return;
    loop = newLoop;
    if (onUpdate) {
        onUpdate();
        if (killed) return;
    }
    if (backward) {
        // Lets a child complete again when its sequence next plays forwards over it.
        complete = false;
        return;
    }
    for (int i = 0; i < crossed; ++i) {
        if (onStepComplete) onStepComplete();
        if (killed) return;
    }
    if (atEnd && !complete) {
        // Set before the callbacks, so they see a completed tween and a nested Complete returns at
        // once.
        complete = true;
        if (onStepComplete) onStepComplete();
        if (killed) return;
        if (onComplete) onComplete();
    }
}

void TweenState::ApplyTweener(int loopIndex, double loopPosition) {
    if (!apply) return;
    float t = duration > 0.0 ? static_cast<float>(loopPosition / duration) : 1.0f;
    // Mirrors the fraction before easing, so odd loops retrace the same path: 0.25 becomes 0.75,
    // and the loop ends at 0, the start value.
    if (loopType == LoopType::Yoyo && loopIndex % 2 == 1) t = 1.0f - t;
    const int increments = loopType == LoopType::Incremental ? loopIndex : 0;
    apply(*this, EvaluateEase(t), t, increments);
}

// Walks the children through each loop boundary passed, so none is skipped on a long step. With
// duration 4, going from loop 0 to 1 second into loop 1 moves them to 4, back to 0, then to 1;
// with Yoyo it moves them to 4, then to 3. Relies on `loop` still holding the old index.
void TweenState::AdvanceSequence(int newLoop, double loopPosition, bool backward) {
    const bool yoyo = loopType == LoopType::Yoyo;
    auto timeOf = [&](int loopIndex, double p) { return yoyo && loopIndex % 2 == 1 ? duration - p : p; };
    if (!backward) {
        for (int k = loop; k < newLoop; ++k) {
            // Finish this loop's pass, then (unless going back and forth) rewind for the next.
            MoveChildren(sequenceTime, timeOf(k, duration));
            if (killed) return;
            if (!yoyo) MoveChildren(sequenceTime, 0.0);
            if (killed) return;
        }
    }
    MoveChildren(sequenceTime, timeOf(newLoop, loopPosition));
}

void TweenState::MoveChildren(double from, double to) {
    // Index loops and re-reads: a child's callback may not add children (the sequence has
    // started), but it may kill this sequence, which ends the walk.
    if (to >= from) {
        for (std::size_t i = 0; i < children.size(); ++i) {
            TweenState& t = *children[i].tween;
            const double start = children[i].start, length = children[i].length;
            if (t.killed || to + kEpsilon < start) continue;
            const double local = std::clamp(to - start, 0.0, length);
            // Skips a child that would not move forwards, except one standing at its end without
            // having completed, which still needs the Goto that completes it.
            if (t.started && local <= t.position && (t.complete || local < length - kEpsilon)) continue;
            t.Goto(local, false);
            if (killed) return;
        }
    } else {
        // Backwards in reverse order, so the earliest child's start value is the one left.
        for (std::size_t i = children.size(); i-- > 0;) {
            TweenState& t = *children[i].tween;
            const double start = children[i].start, length = children[i].length;
            if (t.killed || start > from + kEpsilon) continue;
            // Going from 5 to 2, a child spanning 0 to 1 is left alone, one spanning 1 to 3 moves
            // to local 1, and one starting at 3 goes to 0. The second test catches zero-length
            // children lying exactly at `to`.
            const bool affected = start + length > to + kEpsilon || start >= to - kEpsilon;
            if (!affected) continue;
            t.Goto(std::clamp(to - start, 0.0, length), true);
            if (killed) return;
        }
    }
    sequenceTime = to;
}

void TweenState::Rewind() {
    if (killed) return;
    if (TargetDead()) {
        KillQuietly();
        return;
    }
    // Values are restored before the fields below are cleared, because MoveChildren needs the old
    // sequenceTime to know which children were reached.
    if (started) {
        if (kind == Kind::Sequence) {
            MoveChildren(sequenceTime, 0.0);
        } else {
            ApplyTweener(0, 0.0);
        }
    }
    position = 0.0;
    loop = 0;
    sequenceTime = 0.0;
    started = false;
    complete = false;
    fresh = true;
}

void TweenState::Complete() {
    if (killed || complete) return;
    // Makes the full duration finite: in loop 4, `loops` becomes 5 and Goto can reach the end.
    if (loops < 0) loops = loop + 1;  // an endless tween ends with its current loop
    Goto(FullDuration(), false);
}

void TweenState::Kill(bool completeFirst) {
    if (killed) return;
    if (TargetDead()) {
        KillQuietly();
        return;
    }
    if (completeFirst) {
        Complete();
        if (killed) return;
    }
    // Set before any callback, so a Kill called from onKill returns at once. Children are killed
    // first, so their onKill runs before the sequence's own.
    killed = true;
    playing = false;
    for (Child& c : children) c.tween->Kill(false);
    if (onKill) onKill();
}

// Can be repeated without effect, so callers need not test `killed` first.
void TweenState::KillQuietly() {
    killed = true;
    playing = false;
    for (Child& c : children) c.tween->KillQuietly();
}

// Settings, flags and position stay, so handles can still be queried afterwards.
void TweenState::ReleaseCallbacks() {
    onStart = onUpdate = onStepComplete = onComplete = onKill = nullptr;
    setup = nullptr;
    apply = nullptr;
    for (Child& c : children) c.tween->ReleaseCallbacks();
}

}  // namespace Engine
