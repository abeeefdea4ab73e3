#pragma once
#include <functional>

#include "Engine/Tween/Tween.h"

namespace Engine {

// A tween made of tweens on its own time line. Children are placed when they are added, so set
// their delay and loops first; once inside, the sequence alone plays them (their own play
// controls throw). Building calls throw std::logic_error once the sequence has started or when
// the child cannot be nested (already nested, started, killed, endless, or this sequence).
//
// Placement: Append puts a child at the current end; Join at the start of the last child added;
// Insert at a given time. Intervals stretch the time line; callbacks are zero-length children.
// A child starts (reads its start value) when the sequence reaches its place. Ease, relative and
// snapping settings do not apply to a sequence itself, and incremental loops play as restarts.
class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<TweenState> state) : Tween(std::move(state)) {}
    // So chains through the Tween setters still give a Sequence:
    // `Sequence s = tweens.CreateSequence().Append(a).SetLoops(-1);`. Throws
    // std::invalid_argument when the tween is not a sequence.
    Sequence(const Tween& tween);

    Sequence& Append(const Tween& tween);
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float time, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float time, std::function<void()> callback);

private:
    void Place(double time, const Tween& tween);
    void PlaceCallback(double time, std::function<void()> callback);
    void RequireBuildable(const char* call) const;
};

}  // namespace Engine
