#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Engine/Core/Ref.h"
#include "Engine/Routines/Routine.h"
#include "Engine/Routines/RoutineHandle.h"
#include "Engine/Routines/RoutineTask.h"

namespace Engine {

class Component;

enum class WaitKind : std::uint8_t { NextFrame, GameSeconds, RealSeconds, Until, While, EndOfFrame };

// Resumes routines. Each suspension registers a waiter; the update pass (after frame updates)
// and the end-of-frame pass resume the waiters that are ready, in registration order.
// No wait is ever ready in the frame it was registered in, except end-of-frame waits
// registered before the end-of-frame pass.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine at once up to its first suspension. `owner` may be null.
    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(RoutineTask& task);
    void StopAllOwnedBy(const Component* owner);
    void StopAll();

    void RunUpdatePass();
    void RunEndOfFramePass();

    std::size_t LiveCount() const;

    // Called by awaitables.
    void Register(RoutineTask* task, std::coroutine_handle<> handle, WaitKind kind, double seconds,
                  std::function<bool()> predicate);

    // Frame and clocks, set by the runtime before each pass.
    void SetClock(std::uint64_t frame, double gameTime, double realTime) {
        frame_ = frame;
        gameTime_ = gameTime;
        realTime_ = realTime;
    }

private:
    struct Waiter {
        std::shared_ptr<RoutineTask> task;
        std::coroutine_handle<> handle;
        WaitKind kind;
        double resumeAt;
        std::function<bool()> predicate;
        std::uint64_t frame;
        bool registeredInEndPass;
    };

    bool IsReady(const Waiter& w) const;
    void Resume(const std::shared_ptr<RoutineTask>& task, std::coroutine_handle<> handle);
    void Finish(RoutineTask& task);
    void RunPass(std::vector<Waiter>& list, bool endPass);
    static void LinkToOwner(RoutineTask& task, Component& owner);
    static void UnlinkFromOwner(RoutineTask& task);

    std::vector<std::shared_ptr<RoutineTask>> tasks_;
    std::vector<Waiter> updateWaiters_;
    std::vector<Waiter> endWaiters_;
    // A pass's working lists, kept between passes so that a steady frame allocates nothing.
    std::vector<Waiter> passing_;
    std::vector<Waiter> kept_;
    bool inPass_ = false;
    std::uint64_t nextId_ = 1;
    std::uint64_t frame_ = 0;
    double gameTime_ = 0.0;
    double realTime_ = 0.0;
    bool inEndPass_ = false;
};

}  // namespace Engine
