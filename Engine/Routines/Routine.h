#pragma once
#include <coroutine>
#include <exception>
#include <utility>
#include <vector>

#include "Engine/Routines/RoutineFrameAllocator.h"

namespace Engine {

struct RoutineTask;
struct RoutineGroup;

// A routine: a C++20 coroutine that the runtime resumes once per frame (or when what it waits
// for is ready). It starts suspended and runs when handed to Component::StartRoutine or awaited
// by another routine. The Routine object owns the coroutine frame.
//
// Awaiting a routine runs it at once; when it finishes without suspending, the caller continues
// in the same frame.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineTask* task = nullptr;           // the started routine this frame belongs to
        std::coroutine_handle<> continuation;  // the awaiting routine, for nested routines
        RoutineGroup* group = nullptr;         // the parallel group, for members of All(...)
        std::exception_ptr exception;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { exception = std::current_exception(); }

        // Frames come from a recycling pool: routines start often.
        static void* operator new(std::size_t size) { return RoutineFrameAllocator::Allocate(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { RoutineFrameAllocator::Free(frame, size); }
    };

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return bool(handle_); }
    bool Done() const { return !handle_ || handle_.done(); }
    Handle GetHandle() const { return handle_; }

    // Destroys the frame (and, through it, every nested routine it awaits).
    void Reset() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }

    friend struct RoutineAwaiter;

private:
    Handle handle_;
};

struct RoutineAwaiter {
    Routine routine;
    bool await_ready() const noexcept { return !routine.Valid() || routine.Done(); }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> caller) noexcept {
        auto& p = routine.handle_.promise();
        p.task = caller.promise().task;
        p.continuation = caller;
        return routine.handle_;
    }
    void await_resume() {
        if (routine.Valid() && routine.handle_.promise().exception)
            std::rethrow_exception(routine.handle_.promise().exception);
    }
};

// Awaiting a routine runs it nested in the caller.
inline RoutineAwaiter operator co_await(Routine&& r) noexcept { return RoutineAwaiter{std::move(r)}; }

// Shared state of a parallel group while its members run.
struct RoutineGroup {
    std::coroutine_handle<> parent;
    std::size_t pending = 0;
    bool launching = false;
    std::exception_ptr exception;
};

// Awaitable of All(...): every member starts at once; the caller continues in the frame the
// last member finishes (at once if all finish without suspending).
class AllAwaiter {
public:
    explicit AllAwaiter(std::vector<Routine> routines) : routines_(std::move(routines)) {}
    AllAwaiter(AllAwaiter&&) = default;

    bool await_ready() const noexcept { return routines_.empty(); }
    bool await_suspend(std::coroutine_handle<Routine::promise_type> caller);
    void await_resume() {
        if (group_.exception) std::rethrow_exception(group_.exception);
    }

private:
    std::vector<Routine> routines_;
    RoutineGroup group_;
};

inline AllAwaiter All(std::vector<Routine> routines) { return AllAwaiter(std::move(routines)); }

template <class... R>
AllAwaiter All(Routine first, R... rest) {
    std::vector<Routine> v;
    v.reserve(1 + sizeof...(rest));
    v.push_back(std::move(first));
    (v.push_back(std::move(rest)), ...);
    return AllAwaiter(std::move(v));
}

}  // namespace Engine
