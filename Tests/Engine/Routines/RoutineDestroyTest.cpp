/*
 * Checks that routines stop when the object owning them is destroyed, and that routines of other
 * owners carry on. Each routine keeps a Guard in its coroutine frame, and both the guards and the
 * loops write names into a shared Tally, so a test can compare which frames were destroyed with
 * which routines still ran. A table of cases builds a World, destroys something between frames or
 * from inside a routine, and looks at one last frame. A separate test destroys half of forty
 * owners at once. The Tally has to be declared before the Runtime, because guards still write to
 * it during teardown.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Destroy.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Routines/Awaitables.h"

using namespace Engine;

namespace {

// How often each routine ran and whether its frame is gone, by routine name.
struct Tally {
    // Names in the order their frames were destroyed; the table test compares this order as it
    // stands.
    std::vector<std::string> frameGone;
    // One entry per pass through a routine's loop, so clearing it before a step leaves just the
    // routines that ran in that step.
    std::vector<std::string> ran;
};

// A local of the coroutine, so its destructor runs both when the body finishes and when a
// suspended frame is destroyed. The name is its own copy, ready to be recorded at that point.
struct Guard {
    Tally* tally;
    std::string name;
    ~Guard() { tally->frameGone.push_back(name); }
};

class Host : public Component {};

// The name is taken by value because callers pass temporaries: a reference would dangle after the
// first suspension. The Tally is held by reference and must outlive the frame.
Routine Looping(Tally& t, std::string name) {
    Guard g{&t, name};
    for (;;) {
        t.ran.push_back(name);
        co_await NextFrame{};
    }
}

// Looping never returns, so this routine stays at the co_await and adds nothing to ran itself;
// only the ".inner" name shows up there. When it is destroyed, the inner frame goes first, then
// its own guard.
Routine Nested(Tally& t, std::string name) {
    Guard g{&t, name};
    co_await Looping(t, name + ".inner");
}

// Destroys `victim` from inside a routine in its second frame, then keeps running unless it
// destroyed its own object.
Routine Destroyer(Tally& t, std::string name, SceneObject* victim, bool deferred) {
    Guard g{&t, name};
    co_await NextFrame{};
    // If the victim is the routine's own object, the body still runs on to its next co_await,
    // adding one entry to ran. The test clears that entry before the frame it measures.
    deferred ? Destroy(victim) : DestroyNow(victim);
    for (;;) {
        t.ran.push_back(name);
        co_await NextFrame{};
    }
}

// Keeps the objects in creation order so that a case can pick one by index, as in objects[0] for
// the first Add. Entries are not removed on destruction, so a pointer may only be used while its
// object lives.
struct World {
    Tally& tally;
    std::vector<SceneObject*> objects;
    Host* Add(const std::string& name, SceneObject* parent = nullptr) {
        SceneObject* o = SceneObject::Create(name);
        if (parent != nullptr) o->SetParent(parent);
        objects.push_back(o);
        return o->AddComponent<Host>();
    }
};

struct DestroyCase {
    const char* name;
    std::function<void(World&)> build;   // before frame 1
    std::function<void(World&)> act;     // between frames 1 and 2 (may be empty)
    std::vector<std::string> gone;       // frames destroyed by the end, in that order
    // Must be written in sorted order, since the test sorts what it recorded before comparing.
    std::vector<std::string> stillRunning;  // routines that ran in the last frame
    // A nested routine counts together with its caller: in the nested case both "n" and "n.inner"
    // have frames, yet the count is 1.
    std::size_t live;                    // routines left
};
void PrintTo(const DestroyCase& c, std::ostream* os) { *os << c.name; }

class RoutinesOfDestroyedOwners : public ::testing::TestWithParam<DestroyCase> {};

TEST_P(RoutinesOfDestroyedOwners, StopWithTheirOwnerAndOnlyThen) {
    const DestroyCase& c = GetParam();
    Tally tally;  // outlives the runtime, whose teardown destroys the remaining frames
    Runtime runtime;
    World w{tally, {}};
    c.build(w);
    runtime.Step();
    if (c.act) c.act(w);
    runtime.RunFrames(3);
    // Five frames run in all, 1 + 3 + 1. Clearing here drops the entries of the first four, so a
    // routine that merely ran before its owner went does not count as running.
    w.tally.ran.clear();
    runtime.Step();
    EXPECT_EQ(w.tally.frameGone, c.gone);
    std::vector<std::string> last = w.tally.ran;
    std::sort(last.begin(), last.end());
    EXPECT_EQ(last, c.stillRunning);
    EXPECT_EQ(runtime.GetRoutines().LiveCount(), c.live);
}

const DestroyCase kDestroyCases[] = {
    {"OwnerWithSeveralRoutines",
     [](World& w) {
         Host* a = w.Add("A");
         a->StartRoutine(Looping(w.tally, "a1"));
         a->StartRoutine(Looping(w.tally, "a2"));
         w.Add("B")->StartRoutine(Looping(w.tally, "b"));
     },
     [](World& w) { Destroy(w.objects[0]); }, {"a1", "a2"}, {"b"}, 1},
    {"NestedRoutineGoesWithItsCaller",
     [](World& w) {
         w.Add("A")->StartRoutine(Nested(w.tally, "n"));
         w.Add("B")->StartRoutine(Nested(w.tally, "m"));
     },
     [](World& w) { DestroyNow(w.objects[1]); }, {"m.inner", "m"}, {"n.inner"}, 1},
    {"ChildrenOfADestroyedParent",
     [](World& w) {
         // The parent's routine is started last but its frame is expected to go first: the order
         // follows the hierarchy, parent before children, and not the order of starting.
         Host* p = w.Add("P");
         w.Add("C1", p->GetSceneObject())->StartRoutine(Looping(w.tally, "c1"));
         w.Add("C2", p->GetSceneObject())->StartRoutine(Looping(w.tally, "c2"));
         p->StartRoutine(Looping(w.tally, "p"));
         w.Add("Q")->StartRoutine(Looping(w.tally, "q"));
     },
     [](World& w) { DestroyNow(w.objects[0]); }, {"p", "c1", "c2"}, {"q"}, 1},
    {"RoutineDestroysItsOwnObjectNow",
     [](World& w) {
         Host* a = w.Add("A");
         a->StartRoutine(Looping(w.tally, "other"));
         a->StartRoutine(Destroyer(w.tally, "self", a->GetSceneObject(), false));
         w.Add("B")->StartRoutine(Looping(w.tally, "b"));
     },
     nullptr, {"other", "self"}, {"b"}, 1},
    {"RoutineDestroysItsOwnObjectAtTheEndOfTheFrame",
     [](World& w) {
         // With the deferred call both routines survive the current pass and go together
         // afterwards, in the order they were started. Nothing else was added, so no routine is
         // left.
         Host* a = w.Add("A");
         a->StartRoutine(Destroyer(w.tally, "self", a->GetSceneObject(), true));
         a->StartRoutine(Looping(w.tally, "other"));
     },
     nullptr, {"self", "other"}, {}, 0},
    {"RoutineDestroysAnotherOwner",
     [](World& w) {
         Host* a = w.Add("A");
         Host* b = w.Add("B");
         b->StartRoutine(Nested(w.tally, "victim"));
         a->StartRoutine(Destroyer(w.tally, "killer", b->GetSceneObject(), false));
     },
     nullptr, {"victim.inner", "victim"}, {"killer"}, 1},
};

INSTANTIATE_TEST_SUITE_P(Table, RoutinesOfDestroyedOwners, ::testing::ValuesIn(kDestroyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RoutinesOfDestroyedOwners, ManyOwnersGoingInOneFrameLeaveTheOthersRunning) {
    Tally tally;  // outlives the runtime, whose teardown destroys the remaining frames
    Runtime runtime;
    World w{tally, {}};
    constexpr int kCount = 40;
    for (int i = 0; i < kCount; ++i) w.Add("O" + std::to_string(i))->StartRoutine(Looping(w.tally, "r" + std::to_string(i)));
    runtime.Step();
    // Owners from the front and from the back, so the survivors' places in the lists move.
    std::vector<bool> destroyed(kCount, false);
    for (int i = 0; i < kCount; i += 2) {
        // Multiples of 4 are used as they are and the other even values count down from the back:
        // 0, 39, 4, 35, and so on to 36, 3. The first kind gives even indices and the second odd
        // ones, so none repeats and 20 of the 40 owners are destroyed.
        const int index = i % 4 == 0 ? i : kCount - i + 1;
        Destroy(w.objects[static_cast<std::size_t>(index)]);
        destroyed[static_cast<std::size_t>(index)] = true;
    }
    std::vector<std::string> doomed, survivors;
    for (int i = 0; i < kCount; ++i) (destroyed[static_cast<std::size_t>(i)] ? doomed : survivors).push_back("r" + std::to_string(i));
    ASSERT_EQ(doomed.size(), survivors.size());
    runtime.RunFrames(2);
    w.tally.ran.clear();
    runtime.Step();
    // Names sort as text, "r11" before "r3". That does no harm because expected and recorded lists
    // are sorted the same way, and here only membership matters, not the order of destruction.
    std::sort(doomed.begin(), doomed.end());
    std::sort(survivors.begin(), survivors.end());
    std::sort(w.tally.frameGone.begin(), w.tally.frameGone.end());
    std::sort(w.tally.ran.begin(), w.tally.ran.end());
    EXPECT_EQ(w.tally.frameGone, doomed);
    EXPECT_EQ(w.tally.ran, survivors);
    EXPECT_EQ(runtime.GetRoutines().LiveCount(), survivors.size());
}

}  // namespace
