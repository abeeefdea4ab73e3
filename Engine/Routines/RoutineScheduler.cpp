/*
 * Drives started routines from first run to teardown. Start creates a task and runs it to its
 * first suspension, awaitables call Register to queue a waiter, and each pass resumes the waiters
 * that are ready. Resume hands ended tasks to Finish, which frees their frames. The task list
 * holds strong references while the owner's list holds raw pointers, so a task must leave the
 * owner's list before its record is freed.
 */
#include "Engine/Routines/RoutineScheduler.h"

#include <exception>
#include <string>

#include "Engine/Core/Assert.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Log.h"
#include "Engine/Routines/RoutineFrameAllocator.h"

namespace Engine {
namespace {
// Tolerance in seconds, so rounding in the clock does not cost a wait an extra frame: a wait due
// at 1.0 is ready at 0.9999995.
constexpr double kTimeEpsilon = 1e-6;
}

RoutineScheduler::~RoutineScheduler() { StopAll(); }

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    // An empty or finished routine gets a default handle, which reports not running.
    if (!routine.Valid() || routine.Done()) return {};
    auto task = std::allocate_shared<RoutineTask>(RoutineFrameAllocator::Allocator<RoutineTask>());
    task->id = nextId_++;
    task->scheduler = this;
    task->owner = owner;
    task->hasOwner = owner != nullptr;
    task->root = std::move(routine);
    // Must be set before the first resume, since awaitables reach the scheduler through the
    // promise's task.
    task->root.GetHandle().promise().task = task.get();
    task->slot = tasks_.size();
    tasks_.push_back(task);
    if (owner != nullptr) LinkToOwner(*task, *owner);
    RoutineHandle handle(task);
    Resume(task, task->root.GetHandle());
    return handle;
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineTask>& task, std::coroutine_handle<> handle) {
    // While the depth is above zero, Stop only sets a flag, because an executing frame must not be
    // destroyed; the check after the resume does the teardown.
    ++task->resumeDepth;
    handle.resume();
    --task->resumeDepth;
    if (task->resumeDepth > 0) return;
    if (!task->stopped && task->root.Done()) {
        auto& promise = task->root.GetHandle().promise();
        // An exception that reaches the root has no awaiter left to take it, so it is logged and
        // the routine counts as finished.
        if (promise.exception) {
            try {
                std::rethrow_exception(promise.exception);
            } catch (const std::exception& e) {
                Log::Error(std::string("Routine ended with an exception: ") + e.what(),
                           task->hasOwner ? task->owner.Get() : nullptr);
            } catch (...) {
                Log::Error("Routine ended with an unknown exception", task->hasOwner ? task->owner.Get() : nullptr);
            }
        }
        task->finished = true;
    }
    if (task->finished || task->stopped) Finish(*task);
}

void RoutineScheduler::LinkToOwner(RoutineTask& task, Component& owner) {
    task.listedOwner = &owner;
    task.ownerPrev = owner.lastRoutine_;
    task.ownerNext = nullptr;
    (owner.lastRoutine_ != nullptr ? owner.lastRoutine_->ownerNext : owner.firstRoutine_) = &task;
    owner.lastRoutine_ = &task;
}

// Does nothing for an unlisted task, so Finish can call it after StopAllOwnedBy has already
// unlinked the task.
void RoutineScheduler::UnlinkFromOwner(RoutineTask& task) {
    Component* owner = task.listedOwner;
    if (owner == nullptr) return;
    (task.ownerPrev != nullptr ? task.ownerPrev->ownerNext : owner->firstRoutine_) = task.ownerNext;
    (task.ownerNext != nullptr ? task.ownerNext->ownerPrev : owner->lastRoutine_) = task.ownerPrev;
    task.listedOwner = nullptr;
    task.ownerPrev = task.ownerNext = nullptr;
}

void RoutineScheduler::Finish(RoutineTask& task) {
    task.root.Reset();
    UnlinkFromOwner(task);
    // Swap with the last task; the caller holds its own reference to this one.
    const std::size_t slot = task.slot;
    // Guards the list: a task that is no longer in its slot must not remove another one.
    if (slot >= tasks_.size() || tasks_[slot].get() != &task) return;
    // Finishing A in [A, B, C] moves C into slot 0 and leaves [C, B], so removal is constant time
    // but the list order changes.
    if (slot + 1 != tasks_.size()) {
        tasks_[slot] = std::move(tasks_.back());
        tasks_[slot]->slot = slot;
    }
    tasks_.pop_back();
}

void RoutineScheduler::Stop(RoutineTask& task) {
    if (task.stopped || task.finished) return;
    // Set before the teardown, so a destructor in the frame that calls Stop again returns at once.
    task.stopped = true;
    // A routine that stops itself is torn down once it suspends.
    if (task.resumeDepth == 0) Finish(task);
}

void RoutineScheduler::StopAllOwnedBy(const Component* owner) {
    if (owner == nullptr) return;
    // Oldest first. Each is taken off the owner's list before it stops, so a routine that
    // cannot end yet (it is running) never points back at an owner that may be gone by then,
    // and stopping one may start or stop others.
    auto& o = const_cast<Component&>(*owner);
    while (RoutineTask* t = o.firstRoutine_) {
        UnlinkFromOwner(*t);
        // Finish may drop the scheduler's reference, so this one keeps the record alive until Stop
        // returns.
        const std::shared_ptr<RoutineTask> keep = t->shared_from_this();
        t->scheduler->Stop(*t);
    }
}

void RoutineScheduler::StopAll() {
    // Stopping edits the task list, so the loop walks a copy.
    std::vector<std::shared_ptr<RoutineTask>> snapshot = tasks_;
    for (const auto& t : snapshot) Stop(*t);
    updateWaiters_.clear();
    endWaiters_.clear();
}

std::size_t RoutineScheduler::LiveCount() const { return tasks_.size(); }

void RoutineScheduler::Register(RoutineTask* task, std::coroutine_handle<> handle, WaitKind kind, double seconds,
                                std::function<bool()> predicate) {
    Waiter w;
    w.task = task->shared_from_this();
    w.handle = handle;
    w.kind = kind;
    w.resumeAt = 0.0;
    // Counted from the last SetClock: a 0.5 second wait registered at game time 2.0 is due at 2.5.
    if (kind == WaitKind::GameSeconds) w.resumeAt = gameTime_ + seconds;
    if (kind == WaitKind::RealSeconds) w.resumeAt = realTime_ + seconds;
    w.predicate = std::move(predicate);
    w.frame = frame_;
    w.registeredInEndPass = inEndPass_;
    (kind == WaitKind::EndOfFrame ? endWaiters_ : updateWaiters_).push_back(std::move(w));
}

bool RoutineScheduler::IsReady(const Waiter& w) const {
    switch (w.kind) {
        // A wait registered during frame 7's updates is ready in frame 7's end pass; one
        // registered inside that end pass waits for frame 8, or a routine looping on it would
        // never leave the frame.
        case WaitKind::EndOfFrame: return w.frame < frame_ || !w.registeredInEndPass;
        case WaitKind::NextFrame: return w.frame < frame_;
        case WaitKind::GameSeconds: return w.frame < frame_ && gameTime_ + kTimeEpsilon >= w.resumeAt;
        case WaitKind::RealSeconds: return w.frame < frame_ && realTime_ + kTimeEpsilon >= w.resumeAt;
        // An empty predicate counts as met, here and for While, so such a wait ends in the next
        // frame.
        case WaitKind::Until: return w.frame < frame_ && (!w.predicate || w.predicate());
        case WaitKind::While: return w.frame < frame_ && (!w.predicate || !w.predicate());
    }
    return true;
}

void RoutineScheduler::RunPass(std::vector<Waiter>& list, bool endPass) {
    ENGINE_ASSERT(!inPass_, "a routine pass ran inside another");
    inPass_ = true;
    inEndPass_ = endPass;
    // Waits registered during the pass land in `list` and go after the ones still waiting.
    passing_.swap(list);
    for (Waiter& w : passing_) {
        RoutineTask& task = *w.task;
        // Stopping a task leaves its waiters queued. They are dropped here, because their handles
        // point into destroyed frames and must not be resumed.
        if (task.stopped || task.finished) continue;
        if (task.hasOwner && !task.owner.IsAlive()) {
            Stop(task);
            continue;
        }
        if (!IsReady(w)) {
            kept_.push_back(std::move(w));
            continue;
        }
        // A predicate may have stopped the routine.
        if (task.stopped || task.finished) continue;
        Resume(w.task, w.handle);
    }
    // If A, B and C wait and only B is resumed and waits again, the kept A and C come first and
    // the new list is A, C, B.
    for (Waiter& w : list) kept_.push_back(std::move(w));
    list.swap(kept_);
    // After the swap this holds only moved-from entries; clearing keeps the capacity for the next
    // pass.
    kept_.clear();
    passing_.clear();
    inEndPass_ = false;
    inPass_ = false;
}

void RoutineScheduler::RunUpdatePass() { RunPass(updateWaiters_, false); }
void RoutineScheduler::RunEndOfFramePass() { RunPass(endWaiters_, true); }

}  // namespace Engine
