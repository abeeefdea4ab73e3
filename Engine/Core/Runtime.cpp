/*
 * Runs the frame loop: a step clamps and scales the elapsed time, gives the clock to the routine
 * scheduler, then runs systems, start hooks, updates, routines and deferred destruction in a fixed
 * order. Start and destroy requests wait in queues of Ref handles, which are swapped out before
 * they are worked through, so hooks can queue more meanwhile. The update list holds raw pointers
 * instead; a removed component leaves a null slot that is closed later. The current-runtime
 * pointer and the list of startup hooks are shared by all runtimes.
 */
#include "Engine/Core/Runtime.h"

#include <algorithm>
#include <cstring>

#include "Engine/Core/Component.h"
#include "Engine/Core/Destroy.h"
#include "Engine/Core/Lifecycle.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"

namespace Engine {
namespace {

// Set by the constructor and again by Step, so the runtime stepped last is current; a destructor
// restores the one it replaced.
Runtime* gCurrent = nullptr;

struct StartupHookEntry {
    const char* name;
    Runtime::StartupHook hook;
    int order;
};

// A function-local static is built on first call, so static initialisers in other source files can
// register hooks in any order.
std::vector<StartupHookEntry>& StartupHooks() {
    static std::vector<StartupHookEntry> hooks;
    return hooks;
}

// Share of the gap closed per frame: a smoothed 0.010 s meeting a 0.020 s frame becomes 0.012 s.
constexpr double kSmoothing = 0.2;

}  // namespace

Runtime::Runtime(RuntimeOptions options) : options_(options) {
    previous_ = gCurrent;
    gCurrent = this;
    scenes_ = std::make_unique<SceneManager>();
    startedAt_ = lastStep_ = std::chrono::steady_clock::now();
}

Runtime::~Runtime() {
    // Teardown hooks may ask for the current runtime, and another one may have been stepped last.
    gCurrent = this;
    scenes_->UnloadEverything();
    RunDeferredDestruction();
    routines_.StopAll();
    // Services go in reverse creation order, after every scene object.
    while (!services_.empty()) services_.pop_back();
    // The entries do not own their systems. Clearing them after the services lets a service
    // destructor still call RemoveSystem.
    systems_.clear();
    scenes_.reset();
    gCurrent = previous_;
}

Runtime& Runtime::Current() {
    ENGINE_ASSERT(gCurrent != nullptr, "no engine runtime exists");
    return *gCurrent;
}

Runtime* Runtime::TryCurrent() { return gCurrent; }

void Runtime::Step() {
    if (options_.fixedStep) {
        Step(options_.fixedDelta);
        return;
    }
    auto now = std::chrono::steady_clock::now();
    // The first frame gets a zero delta, so time spent loading after construction is not played as
    // game time.
    double delta = firstStep_ ? 0.0 : std::chrono::duration<double>(now - lastStep_).count();
    lastStep_ = now;
    Step(delta);
}

void Runtime::Step(double unscaledDelta) {
    gCurrent = this;
    firstStep_ = false;
    if (unscaledDelta < 0.0) unscaledDelta = 0.0;
    // Both clocks advance by the capped value, and the excess is dropped. With a cap of 0.1 and a
    // time scale of 0.5, a 3 s stall gives an unscaled delta of 0.1 and a scaled one of 0.05.
    const double dt = std::min(unscaledDelta, time_.maximumDeltaTime);
    time_.unscaledDeltaTime = dt;
    time_.unscaledTime += dt;
    time_.deltaTime = dt * time_.timeScale;
    time_.time += time_.deltaTime;
    // Must come before the frame counter is raised: count zero marks the first frame, which seeds
    // the average.
    time_.smoothDeltaTime =
        time_.frameCount == 0 ? time_.deltaTime : time_.smoothDeltaTime + kSmoothing * (time_.deltaTime - time_.smoothDeltaTime);
    ++time_.frameCount;
    // Real time ignores the cap. Fixed mode sums the deltas so runs repeat; otherwise the clock
    // decides, even when the caller passed an explicit delta.
    if (options_.fixedStep) {
        time_.realtimeSinceStartup += unscaledDelta;
    } else {
        time_.realtimeSinceStartup = std::chrono::duration<double>(std::chrono::steady_clock::now() - startedAt_).count();
    }
    routines_.SetClock(time_.frameCount, time_.time, time_.unscaledTime);

    RunStage(FrameStage::Input);
    // Components queued before this point get Start and their first Update in the same frame;
    // those queued during updates wait for the next frame.
    RunStartHooks();
    RunUpdates(false);
    routines_.RunUpdatePass();
    RunStage(FrameStage::AfterRoutines);
    RunUpdates(true);
    routines_.RunEndOfFramePass();
    RunDeferredDestruction();
    RunStage(FrameStage::Present);
}

void Runtime::RunFrames(int count) {
    for (int i = 0; i < count && !quitRequested_; ++i) Step();
}

void Runtime::AddSystem(FrameStage stage, FrameSystem* system) { systems_.push_back({stage, system}); }

void Runtime::RemoveSystem(FrameSystem* system) {
    // Entries are nulled, not erased, because a system may be removed while RunStage is looping;
    // erasing would shift the next one past the index. RunStage sweeps the nulls afterwards.
    for (auto& s : systems_) {
        if (s.system == system) s.system = nullptr;
    }
}

void Runtime::RunStage(FrameStage stage) {
    // Index loop: a system may add another while it runs.
    for (std::size_t i = 0; i < systems_.size(); ++i) {
        if (systems_[i].stage == stage && systems_[i].system != nullptr) systems_[i].system->RunStage(stage);
    }
    std::erase_if(systems_, [](const SystemEntry& s) { return s.system == nullptr; });
}

void Runtime::RegisterStartupHook(const char* name, StartupHook hook, int order) {
    StartupHooks().push_back({name, hook, order});
}

void Runtime::RunStartupHooksOnce() {
    if (startupHooksRan_) return;
    // Set before the hooks run, so a hook that calls back in here returns at once.
    startupHooksRan_ = true;
    // A copy keeps the loop valid if a hook registers another; that late one is not run by this
    // runtime.
    std::vector<StartupHookEntry> hooks = StartupHooks();
    // Equal orders run by name: registration order is static-initialisation order, which changes
    // with how the program is linked (a unity build, another linker), and so would the order the
    // hooks' singletons are made and updated in.
    std::stable_sort(hooks.begin(), hooks.end(), [](const auto& a, const auto& b) {
        return a.order != b.order ? a.order < b.order : std::strcmp(a.name, b.name) < 0;
    });
    for (const auto& h : hooks) h.hook();
}

std::size_t Runtime::UpdatingComponentCount() const { return updateList_.size() - updateHoles_; }

void Runtime::QueueStart(Component& c) {
    if (c.startQueued_) return;
    c.startQueued_ = true;
    startQueue_.emplace_back(&c);
}

void Runtime::RunStartHooks() {
    std::vector<Ref<Component>> queue;
    queue.swap(startQueue_);
    for (auto& ref : queue) {
        Component* c = ref.Get();
        if (!c) continue;
        // Cleared even when Start is not run: a component disabled at this moment leaves the queue
        // and needs another QueueStart.
        c->startQueued_ = false;
        if (c->enabledHookActive_ && !c->started_) {
            c->started_ = true;
            c->RunHook(Component::Hook::Start);
        }
    }
}

void Runtime::RegisterUpdate(Component& c) {
    if (c.updateSlot_ >= 0 || !c.visitsFrames_) return;
    c.updateSlot_ = static_cast<int>(updateList_.size());
    updateList_.push_back(&c);
}

void Runtime::UnregisterUpdate(Component& c) {
    if (c.updateSlot_ < 0) return;
    // Nulling the slot keeps the other components' slot numbers and a running update loop valid.
    updateList_[static_cast<std::size_t>(c.updateSlot_)] = nullptr;
    c.updateSlot_ = -1;
    ++updateHoles_;
    // Holes are closed once per frame, so destroying many objects costs no more than walking
    // the list once; a list that is mostly holes is closed at once.
    if (updateHoles_ * 2 > updateList_.size()) CompactUpdateList();
}

void Runtime::CompactUpdateList() {
    // Compaction moves entries, so it waits while an update pass is walking the list; the pass
    // after all updates closes the holes when it ends.
    if (iteratingUpdates_ > 0 || updateHoles_ == 0) return;
    // Order is kept: [A, null, B] becomes [A, B], and B's slot changes from 2 to 1.
    std::size_t w = 0;
    for (std::size_t r = 0; r < updateList_.size(); ++r) {
        if (Component* c = updateList_[r]) {
            c->updateSlot_ = static_cast<int>(w);
            updateList_[w++] = c;
        }
    }
    updateList_.resize(w);
    updateHoles_ = 0;
}

void Runtime::RunUpdates(bool afterAll) {
    ++iteratingUpdates_;
    // The count is fixed here, so components registered by a hook wait for the next pass. The list
    // cannot shrink meanwhile, which keeps the index in range.
    const std::size_t count = updateList_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = updateList_[i];
        // Checked per entry because an earlier hook in this pass may have disabled or unregistered
        // the component.
        if (c == nullptr || !c->started_ || !c->enabledHookActive_) continue;
        c->RunHook(afterAll ? Component::Hook::AfterUpdates : Component::Hook::Update);
    }
    --iteratingUpdates_;
    if (afterAll) CompactUpdateList();
}

void Runtime::QueueDestroy(SceneObject& o) {
    if (o.destroyQueued_ || o.IsDestroyed()) return;
    o.destroyQueued_ = true;
    destroyObjects_.emplace_back(&o);
}

void Runtime::QueueDestroy(Component& c) {
    if (c.destroyQueued_ || c.IsDestroyed()) return;
    c.destroyQueued_ = true;
    destroyComponents_.emplace_back(&c);
}

void Runtime::RunDeferredDestruction() {
    // OnDestroy hooks may queue more; they go in this frame too.
    while (!destroyComponents_.empty() || !destroyObjects_.empty()) {
        std::vector<Ref<Component>> components;
        components.swap(destroyComponents_);
        for (auto& ref : components) {
            // Resolved one at a time, since destroying one component may already have destroyed a
            // later one in the batch.
            if (Component* c = ref.Get()) DestroyNow(c);
        }
        std::vector<Ref<SceneObject>> objects;
        objects.swap(destroyObjects_);
        Lifecycle::DestroyObjectsNow(objects);
    }
}

}  // namespace Engine
