#pragma once
#include <memory>

namespace Engine {

struct RoutineTask;

// A weak handle to a started routine: stop it, or ask whether it still runs.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineTask> task) : task_(std::move(task)) {}

    bool IsRunning() const;
    // Stops the routine: its frames are destroyed at once (or, when called from inside the
    // routine itself, as soon as it suspends) and never run again.
    void Stop();

    bool operator==(const RoutineHandle& other) const { return !task_.owner_before(other.task_) && !other.task_.owner_before(task_); }

private:
    std::weak_ptr<RoutineTask> task_;
};

}  // namespace Engine
