/*
 * Lays out child tweens on a sequence's time line. The building methods first check that the
 * sequence can still be changed, and those that add a child then go through Place, which validates
 * it and records its start and length. Two values in the shared state steer placement: duration is
 * where Append goes, and lastStart is where Join goes.
 */
#include "Engine/Tween/Sequence.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "Engine/Tween/TweenState.h"

namespace Engine {

// An empty handle is accepted here and fails only at the first building call.
Sequence::Sequence(const Tween& tween) : Tween(tween) {
    if (state_ && state_->kind != TweenState::Kind::Sequence)
        throw std::invalid_argument("Sequence: the tween is not a sequence");
}

void Sequence::RequireBuildable(const char* call) const {
    if (!state_) throw std::logic_error(std::string("Sequence::") + call + ": empty sequence handle");
    if (state_->started || state_->killed)
        throw std::logic_error(std::string("Sequence::") + call + ": the sequence has already started or was killed");
}

void Sequence::Place(double time, const Tween& tween) {
    TweenState* child = tween.State();
    if (!child) throw std::invalid_argument("Sequence: cannot add an empty tween handle");
    // Walks up through the parents as well, so a sequence cannot be put inside one of its own
    // descendants, which would form a cycle.
    for (const TweenState* s = state_.get(); s != nullptr; s = s->parent) {
        if (s == child) throw std::logic_error("Sequence: cannot add a sequence to itself");
    }
    if (child->InSequence()) throw std::logic_error("Sequence: the tween is already inside a sequence");
    if (child->started || child->killed) throw std::logic_error("Sequence: the tween has already started or was killed");
    // An endless child has no finite length to add to the time line.
    if (child->loops < 0) throw std::invalid_argument("Sequence: an endlessly looping tween cannot be nested");
    time = std::max(0.0, time);
    child->parent = state_.get();
    // A child paused before it was added must still run, since its own play controls are closed to
    // it from now on.
    child->playing = true;
    // The length is recorded once, so later changes to the child's timing would not move the
    // sequence's end.
    const double length = child->FullDuration();
    state_->children.push_back({tween.SharedState(), time, length});
    state_->lastStart = time;
    // After appending 2 s, inserting a 1 s child at 0.5 leaves the duration at 2 but sets
    // lastStart to 0.5, so Join goes to 0.5 and Append to 2.
    state_->duration = std::max(state_->duration, time + length);
}

Sequence& Sequence::Append(const Tween& tween) {
    RequireBuildable("Append");
    Place(state_->duration, tween);
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    RequireBuildable("Join");
    Place(state_->lastStart, tween);
    return *this;
}

Sequence& Sequence::Insert(float time, const Tween& tween) {
    RequireBuildable("Insert");
    Place(time, tween);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    RequireBuildable("AppendInterval");
    // lastStart stays put, so a Join after the interval still lines up with the last child.
    // Negative intervals count as zero.
    state_->duration += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    RequireBuildable("PrependInterval");
    const double shift = std::max(0.0f, seconds);
    // Children, lastStart and duration must shift together, or later Join and Append calls would
    // land in the wrong place.
    for (auto& c : state_->children) c.start += shift;
    state_->lastStart += shift;
    state_->duration += shift;
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    RequireBuildable("AppendCallback");
    PlaceCallback(state_->duration, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> callback) {
    RequireBuildable("InsertCallback");
    PlaceCallback(time, std::move(callback));
    return *this;
}

void Sequence::PlaceCallback(double time, std::function<void()> callback) {
    auto child = std::make_shared<TweenState>(TweenState::Kind::Tweener);
    // Completion of a zero-length child fires each time the sequence passes it going forward.
    child->onComplete = std::move(callback);
    // Going through Place also moves lastStart, so a Join after a callback starts at the
    // callback's time.
    Place(time, Tween(child));
}

}  // namespace Engine
