/*
 * Picks the coroutine that runs next when a routine finishes or a parallel group starts. Members
 * of a group count down its pending total, and the last one hands control to the parent; a nested
 * routine goes straight back to its awaiter.
 */
#include "Engine/Routines/Routine.h"

#include "Engine/Routines/RoutineTask.h"

namespace Engine {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    if (p.group != nullptr) {
        RoutineGroup& g = *p.group;
        // The first exception in a group wins; later ones are dropped.
        if (p.exception && !g.exception) g.exception = p.exception;
        // During launching a member must not resume the parent, because AllAwaiter::await_suspend
        // is still looping and continues the caller itself by returning false.
        if (--g.pending == 0 && !g.launching) return g.parent;
        return std::noop_coroutine();
    }
    if (p.continuation) return p.continuation;
    return std::noop_coroutine();
}

bool AllAwaiter::await_suspend(std::coroutine_handle<Routine::promise_type> caller) {
    group_.parent = caller;
    group_.pending = 0;
    for (const Routine& r : routines_) {
        if (!r.Done()) ++group_.pending;
    }
    group_.launching = true;
    for (Routine& r : routines_) {
        if (r.Done()) continue;
        // A member may stop the whole routine; the rest then never start.
        if (caller.promise().task != nullptr && caller.promise().task->stopped) break;
        auto& p = r.GetHandle().promise();
        p.task = caller.promise().task;
        p.group = &group_;
        r.GetHandle().resume();
    }
    group_.launching = false;
    // Staying suspended lets the scheduler destroy the caller's frame once the resume unwinds.
    if (caller.promise().task != nullptr && caller.promise().task->stopped) return true;
    // Every member finished without suspending: continue the caller in this frame.
    return group_.pending > 0;
}

}  // namespace Engine
