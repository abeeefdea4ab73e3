/*
 * Forwards calls on a tween handle to the TweenState it shares with its copies. Most setters only
 * write fields that the state reads at a later step, while Restart, Complete and Kill run the
 * state's own methods at once, callbacks included. A killed state keeps its fields, so queries
 * still answer from them. Delay, loop and control calls first check that no sequence owns the
 * tween, because a sequence moves its children by times it has already recorded.
 */
#include "Engine/Tween/Tween.h"

#include <limits>
#include <stdexcept>

#include "Engine/Tween/TweenState.h"

namespace Engine {

// An empty handle passes, so callers still test state_ themselves. Callers run this check before
// they write anything, so a throw leaves the tween unchanged.
void Tween::RequireTopLevel(const char* call) const {
    if (state_ && state_->InSequence())
        throw std::logic_error(std::string("Tween::") + call + ": the tween is inside a sequence, which controls it");
}

Tween& Tween::SetEase(Ease ease, float overshoot, float period) {
    if (state_) {
        state_->ease = ease;
        state_->overshoot = overshoot;
        state_->period = period;
        // EvaluateEase prefers a curve over the ease, so a curve left here would hide the new
        // ease.
        state_->curve.reset();
    }
    return *this;
}

Tween& Tween::SetEase(const Curve& curve) {
    if (state_) state_->curve = std::make_shared<const Curve>(curve);
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    RequireTopLevel("SetDelay");
    if (state_) state_->delay = std::max(0.0, static_cast<double>(seconds));
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    RequireTopLevel("SetLoops");
    if (state_) {
        // Any negative count becomes -1 and 0 becomes 1, so -5 means endless and the stored count
        // is never 0.
        state_->loops = loops < 0 ? -1 : std::max(loops, 1);
        state_->loopType = type;
    }
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (state_) state_->relative = relative;
    return *this;
}

Tween& Tween::SetSnapping(bool snapping) {
    if (state_) state_->snapping = snapping;
    return *this;
}

Tween& Tween::SetRealTime(bool realTime) {
    if (state_) state_->realTime = realTime;
    return *this;
}

Tween& Tween::SetId(std::string id) {
    if (state_) state_->id = std::move(id);
    return *this;
}

Tween& Tween::SetTarget(Ref<Object> target) {
    if (state_) {
        state_->target = target;
        // A Ref that never named an object means "no target"; one whose object is gone ends
        // the tween at its next step.
        state_->hasTarget = target.RawIndex() != ObjectTable::kInvalidIndex;
    }
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    if (state_) state_->autoKill = autoKill;
    return *this;
}

Tween& Tween::OnStart(Callback callback) {
    if (state_) state_->onStart = std::move(callback);
    return *this;
}
Tween& Tween::OnUpdate(Callback callback) {
    if (state_) state_->onUpdate = std::move(callback);
    return *this;
}
Tween& Tween::OnStepComplete(Callback callback) {
    if (state_) state_->onStepComplete = std::move(callback);
    return *this;
}
Tween& Tween::OnComplete(Callback callback) {
    if (state_) state_->onComplete = std::move(callback);
    return *this;
}
Tween& Tween::OnKill(Callback callback) {
    if (state_) state_->onKill = std::move(callback);
    return *this;
}

void Tween::Play() {
    RequireTopLevel("Play");
    // A completed tween can be set playing here, but Step skips it until a rewind clears
    // `complete`.
    if (state_ && !state_->killed) state_->playing = true;
}

void Tween::Pause() {
    RequireTopLevel("Pause");
    if (state_ && !state_->killed) state_->playing = false;
}

void Tween::TogglePause() {
    RequireTopLevel("TogglePause");
    if (state_ && !state_->killed) state_->playing = !state_->playing;
}

void Tween::Restart() {
    RequireTopLevel("Restart");
    if (!state_ || state_->killed) return;
    // Rewind kills the tween quietly if its target is gone; setting `playing` afterwards is then
    // harmless, since Step tests `killed` first.
    state_->Rewind();
    state_->playing = true;
}

void Tween::Complete() {
    RequireTopLevel("Complete");
    if (!state_ || state_->killed) return;
    state_->Complete();
    // Step skips completed tweens, so auto-kill has to be applied here too. If a callback has
    // already killed the tween, Kill returns at once.
    if (state_->complete && state_->autoKill) state_->Kill(false);
}

void Tween::Kill(bool complete) {
    RequireTopLevel("Kill");
    if (state_) state_->Kill(complete);
}

bool Tween::IsActive() const { return state_ && !state_->killed; }
bool Tween::IsPlaying() const { return IsActive() && state_->playing && !state_->complete; }
bool Tween::IsComplete() const { return state_ && state_->complete; }
bool Tween::HasStarted() const { return state_ && state_->started; }

float Tween::Elapsed(bool includeLoops) const {
    if (!state_) return 0.0f;
    const double played = std::max(0.0, state_->position - state_->delay);
    if (includeLoops || state_->duration <= 0.0) return static_cast<float>(played);
    // With delay 1, duration 2 and position 4.5, 3.5 seconds are played and loop is 1, which gives
    // 1.5. At the end of three loops it is 6 - 2 * 2 = 2, the full loop rather than 0.
    return static_cast<float>(std::min(state_->duration, played - state_->loop * state_->duration));
}

float Tween::Duration(bool includeLoops) const {
    if (!state_) return 0.0f;
    if (!includeLoops) return static_cast<float>(state_->duration);
    if (state_->loops < 0) return std::numeric_limits<float>::infinity();
    return static_cast<float>(state_->duration * state_->loops);
}

int Tween::CompletedLoops() const {
    if (!state_ || !state_->started) return 0;
    // Completion leaves `loop` on the last index (2 of 3 loops), so the count then comes from
    // `loops`.
    return state_->complete ? std::max(1, state_->loops) : state_->loop;
}

const std::string& Tween::GetId() const {
    // Static, so the returned reference outlives the call.
    static const std::string kNone;
    return state_ ? state_->id : kNone;
}

Ref<Object> Tween::GetTarget() const { return state_ ? state_->target : Ref<Object>(); }

}  // namespace Engine
