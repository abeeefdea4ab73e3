#pragma once
#include <coroutine>
#include <utility>

#include "Engine/Routines/Awaitables.h"
#include "Engine/Tween/Tween.h"

namespace Engine {

// `co_await WaitForCompletion(tween)` inside a routine: continues at once when the tween is
// already complete or killed (or the handle is empty), else in the first routine pass after it
// completed or was killed. Tweens advance after routines, so that is the next frame's pass.
//
// Both have a real constructor on purpose: g++ 12 destroys a parenthesised aggregate temporary
// twice inside co_await.
struct WaitForCompletion {
    explicit WaitForCompletion(Tween t) : tween(std::move(t)) {}
    Tween tween;
    bool Done() const { return !tween.IsActive() || tween.IsComplete(); }
    bool await_ready() const { return Done(); }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
        // The awaiter lives in the waiting frame: a pointer to it keeps the check free of allocation.
        Detail::RegisterWait(h, WaitKind::Until, 0.0, [self = this] { return self->Done(); });
    }
    void await_resume() const noexcept {}
};

// `co_await WaitForKill(tween)`: like WaitForCompletion, but only once the tween is killed
// (completing kills it too unless auto-kill is off).
struct WaitForKill {
    explicit WaitForKill(Tween t) : tween(std::move(t)) {}
    Tween tween;
    bool await_ready() const { return !tween.IsActive(); }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
        Detail::RegisterWait(h, WaitKind::Until, 0.0, [self = this] { return !self->tween.IsActive(); });
    }
    void await_resume() const noexcept {}
};

}  // namespace Engine
