/*
 * Locks the weak reference for the length of each call, so a destroyed task reads as not running,
 * and a stopped one outlives its own teardown.
 */
#include "Engine/Routines/RoutineHandle.h"

#include "Engine/Routines/RoutineScheduler.h"
#include "Engine/Routines/RoutineTask.h"

namespace Engine {

bool RoutineHandle::IsRunning() const {
    auto task = task_.lock();
    return task && !task->finished && !task->stopped;
}

void RoutineHandle::Stop() {
    if (auto task = task_.lock()) task->scheduler->Stop(*task);
}

}  // namespace Engine
