/*
 * Runs component hooks in step with whether a component is enabled and its object is active in the
 * hierarchy. Attaching, SetComponentEnabled and RefreshActive all go through ActivateComponent or
 * DeactivateComponent, and destruction deactivates before it runs the Destroy hook. The flags
 * created_ and enabledHookActive_ keep Create to one run and pair Enable with Disable. Hooks may
 * delete or switch off the very objects being walked, so the loops hold Refs and look at them
 * again after hooks have run. Destruction marks first, then runs hooks, then unlinks from the
 * owning list, and deletes last.
 */
#include "Engine/Core/Lifecycle.h"

#include <memory>

#include <algorithm>
#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"

namespace Engine {
namespace {

// Refs in a list of its own, because a hook run while looping may add, remove or delete components
// of the same object.
std::vector<Ref<Component>> SnapshotComponents(const SceneObject& o) {
    std::vector<Ref<Component>> out;
    out.reserve(o.GetComponentCount());
    for (std::size_t i = 0; i < o.GetComponentCount(); ++i) out.emplace_back(o.GetComponentAt(i));
    return out;
}

// Leaves out what a deferred pass destroyed already (still in its list until the pass ends).
void CollectSubtree(SceneObject& o, std::vector<Ref<SceneObject>>& out) {
    out.emplace_back(&o);
    for (std::size_t i = 0; i < o.GetChildCount(); ++i) {
        SceneObject* child = o.GetChild(i);
        if (!child->IsDestroyed()) CollectSubtree(*child, out);
    }
}

}  // namespace

void Lifecycle::OnComponentAttached(Component& c) {
    if (c.owner_ && c.owner_->activeInHierarchy_) ActivateComponent(c);
}

void Lifecycle::ActivateComponent(Component& c) {
    if (!c.CanBeDisabled()) {
        // A component that cannot be disabled gets no hooks and no update registration; it is only
        // marked as created.
        c.created_ = true;
        return;
    }
    if (c.IsDestroyed()) return;
    Ref<Component> alive(&c);
    if (!c.created_) {
        // Set before the hook runs, so an activation triggered from inside Create does not run
        // Create a second time.
        c.created_ = true;
        c.RunHook(Component::Hook::Create);
        // Create may have deleted the component, destroyed it or switched its object off; in each
        // case Enable must not follow.
        if (!alive || c.IsDestroyed() || !c.owner_->activeInHierarchy_) return;
    }
    if (c.enabled_ && !c.enabledHookActive_) {
        // Also set ahead of its hook: if Enable disables the component again, DeactivateComponent
        // sees the flag and runs the matching Disable.
        c.enabledHookActive_ = true;
        Runtime& rt = Runtime::Current();
        rt.RegisterUpdate(c);
        // Queued on every enable for as long as started_ is still false, since it is not set here.
        if (!c.started_) rt.QueueStart(c);
        c.RunHook(Component::Hook::Enable);
    }
}

void Lifecycle::DeactivateComponent(Component& c) {
    // Without a preceding Enable there is nothing to undo, so repeated calls run Disable only
    // once.
    if (!c.enabledHookActive_) return;
    c.enabledHookActive_ = false;
    Runtime::Current().UnregisterUpdate(c);
    c.RunHook(Component::Hook::Disable);
}

void Lifecycle::SetComponentEnabled(Component& c, bool enabled) {
    if (!c.CanBeDisabled() || c.enabled_ == enabled) return;
    c.enabled_ = enabled;
    // On an inactive object only the flag changes; ActivateComponent reads it when the object
    // becomes active.
    if (!c.owner_ || !c.owner_->activeInHierarchy_) return;
    if (enabled) ActivateComponent(c);
    else DeactivateComponent(c);
}

namespace {

// The lists of one RefreshActive call. Hooks it runs may refresh again, so each call leases its
// own set from spares that keep their capacity: switching pooled objects on and off allocates
// nothing once warm.
struct RefreshScratch {
    std::vector<Ref<SceneObject>> turnedOn;
    std::vector<Ref<SceneObject>> turnedOff;
    std::vector<SceneObject*> stack;
    std::vector<Ref<Component>> components;
};

class RefreshLease {
public:
    RefreshLease() {
        auto& spares = Spares();
        if (spares.empty()) {
            scratch_ = std::make_unique<RefreshScratch>();
        } else {
            scratch_ = std::move(spares.back());
            spares.pop_back();
        }
    }
    RefreshLease(const RefreshLease&) = delete;
    RefreshLease& operator=(const RefreshLease&) = delete;
    ~RefreshLease() {
        // Sets go back empty but with their capacity, because RefreshActive appends to these lists
        // without clearing them first.
        scratch_->turnedOn.clear();
        scratch_->turnedOff.clear();
        scratch_->stack.clear();
        scratch_->components.clear();
        Spares().push_back(std::move(scratch_));
    }
    RefreshScratch& operator*() const { return *scratch_; }

private:
    static std::vector<std::unique_ptr<RefreshScratch>>& Spares() {
        thread_local std::vector<std::unique_ptr<RefreshScratch>> spares;
        return spares;
    }
    std::unique_ptr<RefreshScratch> scratch_;
};

void Snapshot(const SceneObject& o, std::vector<Ref<Component>>& out) {
    out.clear();
    for (std::size_t i = 0; i < o.GetComponentCount(); ++i) out.emplace_back(o.GetComponentAt(i));
}

}  // namespace

void Lifecycle::RefreshActive(SceneObject& root) {
    const RefreshLease lease;
    RefreshScratch& s = *lease;
    // Flags first for the whole subtree, so hooks see a consistent hierarchy.
    s.stack.push_back(&root);
    // Pre-order walk without recursion limits.
    while (!s.stack.empty()) {
        SceneObject* o = s.stack.back();
        s.stack.pop_back();
        bool now = o->ComputeActiveInHierarchy();
        if (now != o->activeInHierarchy_) {
            o->activeInHierarchy_ = now;
            (now ? s.turnedOn : s.turnedOff).emplace_back(o);
        }
        // Pushed last to first so they come off in list order: for children A and B, B is pushed
        // before A, and A's whole subtree is handled before B.
        for (std::size_t i = o->children_.size(); i-- > 0;) s.stack.push_back(o->children_[i].get());
    }
    RoutineScheduler& routines = Runtime::Current().GetRoutines();
    for (auto& ref : s.turnedOff) {
        SceneObject* o = ref.Get();
        if (!o) continue;
        Snapshot(*o, s.components);
        for (auto& cref : s.components) {
            if (Component* c = cref.Get()) {
                // Stops routines even for a component that is not enabled, where
                // DeactivateComponent returns early.
                routines.StopAllOwnedBy(c);
                DeactivateComponent(*c);
            }
        }
    }
    for (auto& ref : s.turnedOn) {
        SceneObject* o = ref.Get();
        if (!o) continue;
        Snapshot(*o, s.components);
        for (auto& cref : s.components) {
            Component* c = cref.Get();
            // The object is checked again for each component, since an earlier hook may have
            // switched it off through a nested refresh.
            if (c && o->activeInHierarchy_) ActivateComponent(*c);
        }
    }
}

// Works in three passes over the subtree. Marking everything first means that hooks already see
// the whole subtree as destroyed and that ActivateComponent refuses to enable any of it again.
// Every Disable hook then runs before the first Destroy hook, so no component is torn down while
// another in the subtree is still enabled.
void Lifecycle::RunDestroyHooks(SceneObject& o) {
    std::vector<Ref<SceneObject>> subtree;
    CollectSubtree(o, subtree);
    for (auto& ref : subtree) {
        ref->MarkDestroyed();
        for (std::size_t i = 0; i < ref->GetComponentCount(); ++i) ref->GetComponentAt(i)->MarkDestroyed();
    }
    RoutineScheduler& routines = Runtime::Current().GetRoutines();
    for (auto& ref : subtree) {
        SceneObject* obj = ref.Get();
        if (!obj) continue;
        for (auto& cref : SnapshotComponents(*obj)) {
            if (Component* c = cref.Get()) {
                routines.StopAllOwnedBy(c);
                DeactivateComponent(*c);
            }
        }
    }
    for (auto& ref : subtree) {
        SceneObject* obj = ref.Get();
        if (!obj) continue;
        for (auto& cref : SnapshotComponents(*obj)) {
            Component* c = cref.Get();
            // A component whose object was never active has not run Create, so it gets no Destroy
            // hook either.
            if (c && c->created_ && c->CanBeDisabled()) c->RunHook(Component::Hook::Destroy);
        }
    }
}

void Lifecycle::DestroyObjectNow(SceneObject& o) {
    // A hook that destroys the same object again ends here, because RunDestroyHooks has already
    // marked it.
    if (o.IsDestroyed()) return;
    Ref<SceneObject> target(&o);
    RunDestroyHooks(o);
    if (!target) return;
    auto& list = target->SiblingList();
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == target.Get(); });
    if (it == list.end()) return;
    // Taken out of the list before it is deleted, so its destructor does not run in the middle of
    // the erase.
    std::unique_ptr<SceneObject> doomed = std::move(*it);
    list.erase(it);
    doomed.reset();
}

void Lifecycle::DestroyObjectsNow(const std::vector<Ref<SceneObject>>& objects) {
    std::vector<Ref<SceneObject>> pending;
    for (const auto& ref : objects) {
        SceneObject* o = ref.Get();
        // Inside an object destroyed earlier in this pass: its hooks ran with that object's.
        if (o == nullptr || o->IsDestroyed()) continue;
        RunDestroyHooks(*o);
        // The hooks may have deleted the object already; only survivors are marked for the sweep
        // below.
        if (ref) {
            ref->removalPending_ = true;
            pending.push_back(ref);
        }
    }
    // Take them out of their lists, one pass per list; an object inside another pending one
    // goes with it. The lists belong to surviving parents (or scenes), so none goes away while
    // another is swept.
    auto insidePending = [](const SceneObject& o) {
        for (const SceneObject* p = o.parent_; p != nullptr; p = p->parent_) {
            if (p->removalPending_) return true;
        }
        return false;
    };
    std::vector<std::vector<std::unique_ptr<SceneObject>>*> lists;
    for (const auto& ref : pending) {
        if (ref && !insidePending(*ref)) lists.push_back(&ref->SiblingList());
    }
    // Pending siblings add the same list twice; sorting puts equal pointers side by side so that
    // unique can drop the repeats.
    std::sort(lists.begin(), lists.end());
    lists.erase(std::unique(lists.begin(), lists.end()), lists.end());
    std::vector<std::unique_ptr<SceneObject>> graveyard;
    for (auto* list : lists) {
        // Compacts in place and keeps the order: from A, B, C with B pending, B moves to the
        // graveyard, C moves to the second place and the emptied tail is erased. Until the first
        // removal an entry is moved onto itself, which leaves a unique_ptr unchanged.
        auto keep = list->begin();
        for (auto& p : *list) {
            if (p->removalPending_) graveyard.push_back(std::move(p));
            else *keep++ = std::move(p);
        }
        list->erase(keep, list->end());
    }
    // Deletion waits until all lists are swept, so no destructor runs while a list holds
    // moved-from entries.
    graveyard.clear();
}

void Lifecycle::DestroyComponentNow(Component& c) {
    if (!c.CanBeDisabled()) {
        Log::Error("The transform of a scene object cannot be destroyed; destroy the scene object instead", &c);
        return;
    }
    if (c.IsDestroyed()) return;
    // Marked before the Disable hook, so that hook cannot get the component activated again.
    c.MarkDestroyed();
    Ref<Component> alive(&c);
    Runtime::Current().GetRoutines().StopAllOwnedBy(&c);
    DeactivateComponent(c);
    if (alive && c.created_) c.RunHook(Component::Hook::Destroy);
    // Either hook may have deleted the component, so c must not be touched before this check.
    if (!alive) return;
    SceneObject* owner = c.owner_;
    if (!owner) return;
    auto& list = owner->components_;
    auto it = std::find_if(list.begin(), list.end(), [&c](const auto& p) { return p.get() == &c; });
    if (it == list.end()) return;
    std::unique_ptr<Component> doomed = std::move(*it);
    list.erase(it);
    doomed.reset();
}

}  // namespace Engine
