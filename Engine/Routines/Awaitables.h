#pragma once
#include <coroutine>
#include <functional>

#include "Engine/Routines/Routine.h"
#include "Engine/Routines/RoutineScheduler.h"
#include "Engine/Routines/RoutineTask.h"

namespace Engine {

// The awaitables have real constructors: g++ 12 may destroy a brace-initialised aggregate
// temporary twice when it is the operand of co_await.

namespace Detail {
inline void RegisterWait(std::coroutine_handle<Routine::promise_type> h, WaitKind kind, double seconds,
                         std::function<bool()> predicate) {
    RoutineTask* task = h.promise().task;
    ENGINE_ASSERT(task != nullptr && task->scheduler != nullptr, "a routine awaited outside a started routine");
    task->scheduler->Register(task, h, kind, seconds, std::move(predicate));
}
}  // namespace Detail

// Resume in the next frame's routine pass.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
        Detail::RegisterWait(h, WaitKind::NextFrame, 0.0, nullptr);
    }
    void await_resume() const noexcept {}
};

// Resume once the given seconds of game time (scaled) have passed; at least one frame later.
struct WaitForSeconds {
    explicit WaitForSeconds(double s) : seconds(s) {}
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
        Detail::RegisterWait(h, WaitKind::GameSeconds, seconds, nullptr);
    }
    void await_resume() const noexcept {}
};

// Resume once the given seconds of real (unscaled) time have passed; at least one frame later.
struct WaitForRealSeconds {
    explicit WaitForRealSeconds(double s) : seconds(s) {}
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
        Detail::RegisterWait(h, WaitKind::RealSeconds, seconds, nullptr);
    }
    void await_resume() const noexcept {}
};

// Resume in the first routine pass, from the next frame on, in which the predicate is true.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) {
        Detail::RegisterWait(h, WaitKind::Until, 0.0, std::move(predicate));
    }
    void await_resume() const noexcept {}
};

// Resume in the first routine pass, from the next frame on, in which the predicate is false.
struct WaitWhile {
    explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) {
        Detail::RegisterWait(h, WaitKind::While, 0.0, std::move(predicate));
    }
    void await_resume() const noexcept {}
};

// Resume at the end of this frame, after every after-all-updates hook.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
        Detail::RegisterWait(h, WaitKind::EndOfFrame, 0.0, nullptr);
    }
    void await_resume() const noexcept {}
};

}  // namespace Engine
