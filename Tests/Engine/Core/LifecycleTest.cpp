/*
 * Pins down when component hooks run and in what order, from creation through frames to
 * destruction. Recorder components append "label:hook" strings to a shared journal while a script
 * builds and changes scene objects, and the journal is then compared with an expected list. Later
 * tests cover the frame loop itself: update order, exceptions, startup hooks and which components
 * get visited at all.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "Engine/Core/Destroy.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Tests/Support/HookRecorder.h"
#include "Tests/Support/LogCapture.h"

using namespace Engine;
using TestSupport::HookJournal;
using TestSupport::HookRecorder;

namespace {

// Hands a script the runtime and the journal it writes to. Both are references, so the test body
// has to keep them alive while the script runs.
struct Ctx {
    Runtime& runtime;
    HookJournal& journal;
    void Step() {
        // The marker goes in before the frame runs, so entries after it came from that frame or
        // from later calls.
        journal.entries.push_back("--step--");
        runtime.Step();
    }
    HookRecorder* Add(SceneObject* o, const std::string& label) { return o->AddComponent<HookRecorder>(journal, label); }
};

struct HookCase {
    const char* name;
    std::function<void(Ctx&)> script;
    std::vector<std::string> expected;
};

void PrintTo(const HookCase& c, std::ostream* os) { *os << c.name; }

class HookOrder : public ::testing::TestWithParam<HookCase> {};

TEST_P(HookOrder, MatchesTheContract) {
    HookJournal journal;  // outlives the runtime, whose teardown still runs hooks
    Runtime runtime;
    Ctx ctx{runtime, journal};
    GetParam().script(ctx);
    // Compared while the runtime is still alive, so the hooks its teardown runs don't appear in
    // any expected list.
    EXPECT_EQ(journal.entries, GetParam().expected);
}

const HookCase kHookCases[] = {
    {"AddToActiveObject",
     [](Ctx& c) {
         // OnCreate and OnEnable run within the add itself, while OnStart waits for the next frame
         // and isn't repeated in the one after.
         c.Add(SceneObject::Create("A"), "A");
         c.Step();
         c.Step();
     },
     {"A:OnCreate", "A:OnEnable", "--step--", "A:OnStart", "--step--"}},
    {"AddToInactiveThenActivate",
     [](Ctx& c) {
         SceneObject* o = SceneObject::Create("A");
         o->SetActive(false);
         // Adding to an inactive object runs no hook; OnCreate and OnEnable both wait for the
         // activation.
         c.Add(o, "A");
         c.Step();
         o->SetActive(true);
         c.Step();
     },
     {"--step--", "A:OnCreate", "A:OnEnable", "--step--", "A:OnStart"}},
    {"AddDisabledThenEnable",
     [](Ctx& c) {
         SceneObject* o = SceneObject::Create("A");
         o->SetActive(false);
         HookRecorder* r = c.Add(o, "A");
         // Disabling holds back OnEnable and OnStart but not OnCreate, which still runs when the
         // object is activated. OnStart then needs a frame after the enabling.
         r->SetEnabled(false);
         o->SetActive(true);
         c.Step();
         r->SetEnabled(true);
         c.Step();
     },
     {"A:OnCreate", "--step--", "A:OnEnable", "--step--", "A:OnStart"}},
    {"DisableEnableNeverStartsTwice",
     [](Ctx& c) {
         HookRecorder* r = c.Add(SceneObject::Create("A"), "A");
         c.Step();
         r->SetEnabled(false);
         r->SetEnabled(true);
         c.Step();
     },
     {"A:OnCreate", "A:OnEnable", "--step--", "A:OnStart", "A:OnDisable", "A:OnEnable", "--step--"}},
    {"DeactivateParent",
     [](Ctx& c) {
         SceneObject* p = SceneObject::Create("P");
         SceneObject* ch = SceneObject::Create("C", p);
         c.Add(p, "P");
         c.Add(ch, "C");
         // The parent's hooks come before the child's both on the way down and on the way up, and
         // OnCreate isn't repeated.
         p->SetActive(false);
         p->SetActive(true);
     },
     {"P:OnCreate", "P:OnEnable", "C:OnCreate", "C:OnEnable", "P:OnDisable", "C:OnDisable", "P:OnEnable",
      "C:OnEnable"}},
    {"ChildInactiveStaysQuietWhenParentActivates",
     [](Ctx& c) {
         SceneObject* p = SceneObject::Create("P");
         SceneObject* ch = SceneObject::Create("C", p);
         // The child's own inactive flag outlasts the parent's toggling, so its component never
         // gets as far as OnCreate.
         ch->SetActive(false);
         c.Add(ch, "C");
         p->SetActive(false);
         p->SetActive(true);
     },
     {}},
    {"DestroyDeferred",
     [](Ctx& c) {
         SceneObject* o = SceneObject::Create("A");
         c.Add(o, "A");
         // Destroy only queues the object. It still gets its OnStart in the coming frame and is
         // taken down after that.
         Destroy(o);
         c.journal.entries.push_back(o->IsDestroyQueued() ? "queued" : "not queued");
         c.Step();
     },
     {"A:OnCreate", "A:OnEnable", "queued", "--step--", "A:OnStart", "A:OnDisable", "A:OnDestroy"}},
    {"DeferredDestroysRunInQueueOrder",
     [](Ctx& c) {
         SceneObject* a = SceneObject::Create("A");
         SceneObject* b = SceneObject::Create("B");
         SceneObject* k = SceneObject::Create("K");
         c.Add(a, "A");
         c.Add(b, "B");
         HookRecorder* k1 = c.Add(k, "K1");
         HookRecorder* k2 = c.Add(k, "K2");
         // Drops the create and enable entries so that the list starts at the frame.
         c.journal.Clear();
         // Queued components go before queued objects, even though the objects were queued first:
         // K2 and K1 precede B and A. Within each group the queue order holds, while the starts
         // follow the order of adding.
         Destroy(b);
         Destroy(a);
         Destroy(k2);
         Destroy(k1);
         c.Step();
     },
     {"--step--", "A:OnStart", "B:OnStart", "K1:OnStart", "K2:OnStart", "K2:OnDisable", "K2:OnDestroy", "K1:OnDisable",
      "K1:OnDestroy", "B:OnDisable", "B:OnDestroy", "A:OnDisable", "A:OnDestroy"}},
    {"DestroyNowWithChildren",
     [](Ctx& c) {
         SceneObject* p = SceneObject::Create("P");
         c.Add(p, "P");
         c.Add(SceneObject::Create("C", p), "C");
         // Takes effect without a frame, in two passes over the subtree: everything is disabled
         // first, then everything is destroyed, parent before child each time.
         DestroyNow(p);
     },
     {"P:OnCreate", "P:OnEnable", "C:OnCreate", "C:OnEnable", "P:OnDisable", "C:OnDisable", "P:OnDestroy",
      "C:OnDestroy"}},
    {"DestroyComponentAloneKeepsObject",
     [](Ctx& c) {
         SceneObject* o = SceneObject::Create("A");
         HookRecorder* r = c.Add(o, "A");
         c.Add(o, "B");
         Destroy(r);
         c.Step();
         // Only the destroyed recorder is gone, so "B" is the one still counted.
         c.journal.entries.push_back(std::to_string(o->GetComponents<HookRecorder>().size()));
     },
     {"A:OnCreate", "A:OnEnable", "B:OnCreate", "B:OnEnable", "--step--", "A:OnStart", "B:OnStart", "A:OnDisable",
      "A:OnDestroy", "1"}},
    {"DestroyNeverCreatedRunsNoHooks",
     [](Ctx& c) {
         SceneObject* o = SceneObject::Create("A");
         o->SetActive(false);
         c.Add(o, "A");
         // The component never had its OnCreate, so it gets no OnDestroy either.
         DestroyNow(o);
     },
     {}},
    {"SceneLoadCreatesAllBeforeAnyStart",
     [](Ctx& c) {
         Scene& scene = c.runtime.GetScenes().CreateScene("Level", "Scenes/Level.json");
         SceneObject* r1 = SceneObject::Create("R1", scene);
         // Each root is suspended before its components are added and released only once both
         // trees are built, as a scene load would do it. All creates and enables must then precede
         // the first OnStart, which waits for the frame.
         r1->SetActivationSuspended(true);
         c.Add(r1, "R1");
         c.Add(SceneObject::Create("R1c", r1), "R1c");
         SceneObject* r2 = SceneObject::Create("R2", scene);
         r2->SetActivationSuspended(true);
         c.Add(r2, "R2");
         r1->SetActivationSuspended(false);
         r2->SetActivationSuspended(false);
         c.Step();
     },
     {"R1:OnCreate", "R1:OnEnable", "R1c:OnCreate", "R1c:OnEnable", "R2:OnCreate", "R2:OnEnable", "--step--",
      "R1:OnStart", "R1c:OnStart", "R2:OnStart"}},
};

// The row name becomes part of the test name, so it has to be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Table, HookOrder, ::testing::ValuesIn(kHookCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FrameStep, UpdatesThenAfterUpdatesEachFrameAfterStart) {
    HookJournal journal;  // outlives the runtime, whose teardown still runs hooks
    Runtime runtime;
    // The final true makes the recorder journal the per-frame hooks as well; the table's scripts
    // leave it out, so their lists show none.
    SceneObject::Create("A")->AddComponent<HookRecorder>(journal, "A", true);
    journal.Clear();
    runtime.Step();
    runtime.Step();
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"A:OnStart", "A:OnUpdate", "A:OnAfterUpdates", "A:OnUpdate",
                                                        "A:OnAfterUpdates"}));
}

// Fails in its first OnStart, to show that one broken component doesn't stop the others.
class Thrower : public Component {
protected:
    void OnStart() override { throw std::runtime_error("bad wiring"); }
};

TEST(FrameStep, AThrowingHookIsLoggedAndTheFrameGoesOn) {
    TestSupport::LogCapture log;
    HookJournal journal;  // outlives the runtime, whose teardown still runs hooks
    Runtime runtime;
    SceneObject* o = SceneObject::Create("Broken");
    // Added before the recorder, so the exception comes first and "Fine" has to be reached after
    // it.
    o->AddComponent<Thrower>();
    SceneObject::Create("Fine")->AddComponent<HookRecorder>(journal, "Fine", true);
    journal.Clear();
    runtime.Step();
    EXPECT_TRUE(log.Contains("Exception in OnStart of 'Broken': bad wiring"));
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"Fine:OnStart", "Fine:OnUpdate", "Fine:OnAfterUpdates"}));
}

TEST(FrameStep, StartupHooksRunOnceByOrderThenName) {
    // Static storage lets the lambdas do without captures and keeps the vector valid if a
    // registered hook is called after this test. It is cleared in case the test runs again in the
    // same process.
    static std::vector<int> calls;
    calls.clear();
    Runtime::RegisterStartupHook("second", [] { calls.push_back(2); }, 5);
    Runtime::RegisterStartupHook("first", [] { calls.push_back(1); }, -5);
    // Equal orders: by name, whatever order they registered in.
    Runtime::RegisterStartupHook("zz-test-hook", [] { calls.push_back(4); }, 5);
    Runtime::RegisterStartupHook("second-b", [] { calls.push_back(3); }, 5);
    Runtime runtime;
    runtime.RunStartupHooksOnce();
    // The second call must add nothing, or the numbers below would appear twice.
    runtime.RunStartupHooksOnce();
    // Hooks registered by other tests may run too; ours keep their relative order, once each.
    std::vector<int> ours;
    for (int c : calls) {
        if (c >= 1 && c <= 4) ours.push_back(c);
    }
    EXPECT_EQ(ours, (std::vector<int>{1, 2, 3, 4}));
}

// Per-frame hooks declared in different ways; each counts its calls.
struct Calls {
    int update = 0, after = 0;
};
// OnStart isn't a per-frame hook, so overriding it alone must not get the component visited.
class NoFrameHooks : public Component {
protected:
    void OnStart() override {}
};
class UpdatesOnly : public Component {
public:
    // Has to be set before the first frame, because OnUpdate dereferences it unchecked.
    Calls* calls = nullptr;

protected:
    void OnUpdate() override { ++calls->update; }
};
// Declares its hook public where UpdatesOnly keeps it protected, so detection is exercised with
// both access levels.
class AfterUpdatesOnly : public Component {
public:
    Calls* calls = nullptr;
    void OnAfterUpdates() override { ++calls->after; }  // public on purpose
};
// Declares nothing itself: the OnUpdate it inherits must still get it visited.
class InheritsUpdates : public UpdatesOnly {};
class BaseWithoutHooks : public NoFrameHooks {};

TEST(FrameStep, OnlyComponentsThatDeclareAFrameHookAreVisited) {
    Runtime runtime;
    Calls updates, after, inherited;
    SceneObject* o = SceneObject::Create("O");
    EXPECT_FALSE(o->AddComponent<NoFrameHooks>()->VisitsFrames());
    EXPECT_FALSE(o->AddComponent<BaseWithoutHooks>()->VisitsFrames());
    o->AddComponent<UpdatesOnly>()->calls = &updates;
    o->AddComponent<AfterUpdatesOnly>()->calls = &after;
    o->AddComponent<InheritsUpdates>()->calls = &inherited;
    // Five components were added, but the two without a frame hook don't count.
    EXPECT_EQ(runtime.UpdatingComponentCount(), 3u);
    runtime.RunFrames(3);
    EXPECT_EQ(updates.update, 3);
    EXPECT_EQ(after.after, 3);
    EXPECT_EQ(inherited.update, 3);
    // A component made some other way keeps being visited.
    o->AttachComponent(std::make_unique<NoFrameHooks>());
    EXPECT_EQ(runtime.UpdatingComponentCount(), 4u);
}

}  // namespace
