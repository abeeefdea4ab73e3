/*
 * Checks in which frame a routine resumes or ends for the different awaitables, and that a stopped
 * routine's frame is destroyed without running again. The table cases run inside Body, which notes
 * the ending frame in a Probe, while the test steps a runtime by a tenth of a second and
 * optionally stops the routine on the way. The later tests look at starts from inside a frame,
 * with small components that start routines from their own hooks. The last ones cover a routine
 * that deactivates its owner, a start on an inactive object and an exception.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Destroy.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Routines/Awaitables.h"
#include "Tests/Support/LogCapture.h"

using namespace Engine;

namespace {

// Shared probe: which frame the routine ended in, how often it ran, whether its frame is gone.
struct Probe {
    // Set by Body once the script has returned; it stays empty if the routine is stopped first.
    std::optional<std::uint64_t> endedAt;
    int resumes = 0;
    bool frameDestroyed = false;
};

// Lives in the routine's frame; its destructor tells when the frame is destroyed.
struct FrameGuard {
    Probe* probe;
    ~FrameGuard() { probe->frameDestroyed = true; }
};

class TimingHost : public Component {};

// Finishes without ever suspending, so awaiting it should cost no frame. The co_return is what
// makes this function a coroutine.
Routine Instant(Probe& p) {
    ++p.resumes;
    co_return;
}

Routine Wait(double seconds) { co_await WaitForSeconds{seconds}; }

using Script = std::function<Routine(Probe&)>;

struct RoutineTimingCase {
    const char* name;
    Script script;
    int expectedFrames;  // frames from start to end; -1: never ends
    // Something to do to the owner or handle after `actAfter` frames.
    std::function<void(TimingHost&, RoutineHandle&)> act = nullptr;
    // Number of steps taken before act is called; without an act it has no effect.
    int actAfter = 0;
};

// The script is taken by value so that the callable lives in this frame for as long as the
// coroutine it made. Stopping the routine during the inner co_await skips the last line but still
// runs the guard's destructor.
Routine Body(Probe& p, Script inner) {
    FrameGuard guard{&p};
    co_await inner(p);
    p.endedAt = Time::FrameCount();
}

// The expected counts assume 0.1 s per frame: waiting 0.5 s takes 5 frames, 0.5 s and 1.0 s in a
// row take 15, and the same two in parallel take 10, the longer of them. A case that ends without
// suspending takes 0.
const RoutineTimingCase kRoutineCases[] = {
    {"NextFrame", [](Probe& p) -> Routine { ++p.resumes; co_await NextFrame{}; ++p.resumes; }, 1},
    {"HalfSecond", [](Probe&) -> Routine { co_await WaitForSeconds{0.5}; }, 5},
    {"NestedInstantSameFrame", [](Probe& p) -> Routine { co_await Instant(p); co_await Instant(p); }, 0},
    {"ParallelEndsWithLongest", [](Probe&) -> Routine { co_await All(Wait(0.5), Wait(1.0)); }, 10},
    {"ParallelAllInstant", [](Probe& p) -> Routine { co_await All(Instant(p), Instant(p)); }, 0},
    {"Sequential", [](Probe&) -> Routine { co_await Wait(0.5); co_await Wait(1.0); }, 15},
    {"UntilPredicate",
     [](Probe&) -> Routine {
         // The target is fixed when the script starts, so with a start in frame N the predicate
         // first holds in frame N + 3.
         const auto target = Time::FrameCount() + 3;
         co_await WaitUntil{[target] { return Time::FrameCount() >= target; }};
     },
     3},
    {"WhilePredicate",
     [](Probe&) -> Routine {
         const auto target = Time::FrameCount() + 2;
         co_await WaitWhile{[target] { return Time::FrameCount() < target; }};
     },
     2},
    // Started between frames, so the next end of frame is the following frame's.
    {"EndOfFrameBetweenFrames", [](Probe&) -> Routine { co_await EndOfFrame{}; }, 1},
    {"RealSecondsIgnoreTimeScale",
     [](Probe&) -> Routine {
         // At scale 0 scaled time stands still, so the wait can only end if it counts unscaled
         // time: 0.3 s is 3 frames. The scale is global and has to be put back.
         Time::SetTimeScale(0.0f);
         co_await WaitForRealSeconds{0.3};
         Time::SetTimeScale(1.0f);
     },
     3},
    {"StopByHandle", [](Probe& p) -> Routine { for (;;) { ++p.resumes; co_await NextFrame{}; } }, -1,
     [](TimingHost&, RoutineHandle& h) { h.Stop(); }, 2},
    {"OwnerDeactivated", [](Probe& p) -> Routine { for (;;) { ++p.resumes; co_await WaitForSeconds{0.1}; } }, -1,
     [](TimingHost& host, RoutineHandle&) { host.GetSceneObject()->SetActive(false); }, 2},
    {"OwnerDestroyedMidWait", [](Probe& p) -> Routine { ++p.resumes; co_await WaitForSeconds{1.0}; ++p.resumes; }, -1,
     [](TimingHost& host, RoutineHandle&) { DestroyNow(host.GetSceneObject()); }, 3},
    {"ParallelGroupStoppedWithItsOwner",
     [](Probe&) -> Routine { co_await All(Wait(0.5), Wait(1.0)); }, -1,
     [](TimingHost& host, RoutineHandle&) { DestroyNow(&host); }, 6},
};

void PrintTo(const RoutineTimingCase& c, std::ostream* os) { *os << c.name; }

class RoutineTiming : public ::testing::TestWithParam<RoutineTimingCase> {};

TEST_P(RoutineTiming, EndsInTheExpectedFrame) {
    const RoutineTimingCase& tc = GetParam();
    RuntimeOptions options;
    options.fixedDelta = 0.1;
    Runtime runtime(options);
    TimingHost* host = SceneObject::Create("TimingHost")->AddComponent<TimingHost>();
    // One full frame runs first, so the routine starts between frames and startFrame is a settled
    // count to measure from.
    runtime.Step();
    const auto startFrame = Time::FrameCount();
    auto probe = std::make_shared<Probe>();
    RoutineHandle handle = host->StartRoutine(Body(*probe, tc.script));
    // The limit of 30 leaves room beyond the longest case, 15 frames, and ends the loop if a
    // routine never finishes.
    for (int frame = 1; frame <= 30; ++frame) {
        if (probe->endedAt) break;
        // With actAfter = 6 the act runs at the top of pass 7, after 6 steps or 0.6 s. For the
        // parallel group that means the 0.5 s wait is over and the 1.0 s wait is still pending, so
        // it is stopped half finished.
        if (tc.act && frame == tc.actAfter + 1) {
            const int before = probe->resumes;
            tc.act(*host, handle);
            // Checked before another step, so a frame that is only cleaned up in the next update
            // would fail.
            EXPECT_TRUE(probe->frameDestroyed) << "a stopped routine's frame must go at once";
            EXPECT_FALSE(handle.IsRunning());
            runtime.RunFrames(5);
            EXPECT_EQ(probe->resumes, before) << "a stopped routine ran again";
            break;
        }
        runtime.Step();
    }
    // Repeated outside the script because a routine that does not reach its own reset would leave
    // the scale at 0 for later tests.
    Time::SetTimeScale(1.0f);
    if (tc.expectedFrames < 0) {
        EXPECT_FALSE(probe->endedAt.has_value());
    } else {
        ASSERT_TRUE(probe->endedAt.has_value());
        EXPECT_EQ(static_cast<int>(*probe->endedAt - startFrame), tc.expectedFrames);
        EXPECT_TRUE(probe->frameDestroyed);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, RoutineTiming, ::testing::ValuesIn(kRoutineCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Starts one routine from its first update and logs when that routine and the after-updates hook
// run. The startedAt check keeps later updates from starting another.
class EndOfFrameStarter : public Component {
public:
    std::optional<std::uint64_t> startedAt, endedAt;
    // Must be set before the first frame, since the hook writes through it without a null check.
    std::vector<std::string>* order = nullptr;

protected:
    void OnUpdate() override {
        if (startedAt) return;
        startedAt = Time::FrameCount();
        StartRoutine(Run());
    }
    void OnAfterUpdates() override { order->push_back("after-updates"); }

private:
    Routine Run() {
        co_await EndOfFrame{};
        order->push_back("end-of-frame");
        endedAt = Time::FrameCount();
    }
};

TEST(Routines, EndOfFrameStartedInAnUpdateResumesAfterTheAfterUpdatesHooks) {
    Runtime runtime;
    std::vector<std::string> order;
    auto* c = SceneObject::Create("E")->AddComponent<EndOfFrameStarter>();
    c->order = &order;
    runtime.RunFrames(2);
    ASSERT_TRUE(c->endedAt.has_value());
    EXPECT_EQ(*c->endedAt, *c->startedAt);
    // The first frame gives "after-updates" and then "end-of-frame"; the second gives only the
    // hook, as no new routine was started.
    EXPECT_EQ(order, (std::vector<std::string>{"after-updates", "end-of-frame", "after-updates"}));
}

// Starts a routine awaiting NextFrame from one hook (once) and records when it ran.
class NextFrameStarter : public Component {
public:
    enum class From { Start, Update, AfterUpdates, Routine };
    explicit NextFrameStarter(From f) : from(f) {}
    From from;
    std::optional<std::uint64_t> startedAt, resumedAt;

protected:
    void OnStart() override {
        if (from == From::Start) Begin();
        if (from == From::Routine) StartRoutine(Outer());
    }
    // This hook runs again in later frames, so startedAt also serves as the mark that the start
    // has been made.
    void OnUpdate() override {
        if (from == From::Update && !startedAt) Begin();
    }
    void OnAfterUpdates() override {
        if (from == From::AfterUpdates && !startedAt) Begin();
    }

private:
    void Begin() {
        // Noted before the routine starts, so the value is the frame of the start itself and can
        // be compared with resumedAt.
        startedAt = Time::FrameCount();
        StartRoutine(Inner());
    }
    Routine Inner() {
        co_await NextFrame{};
        resumedAt = Time::FrameCount();
    }
    // Resumed in a routine pass, then starts the waiting routine from inside it.
    Routine Outer() {
        co_await NextFrame{};
        Begin();
    }
};

struct NextFrameCase {
    const char* name;
    NextFrameStarter::From from;
};
void PrintTo(const NextFrameCase& c, std::ostream* os) { *os << c.name; }

class NextFrameStartedInAFrame : public ::testing::TestWithParam<NextFrameCase> {};

TEST_P(NextFrameStartedInAFrame, ResumesInTheFollowingFrame) {
    Runtime runtime;
    auto* c = SceneObject::Create("N")->AddComponent<NextFrameStarter>(GetParam().from);
    // Four frames leave room for the longest case: Outer starts in frame 1 and resumes in frame 2,
    // where it starts Inner, which resumes in frame 3.
    runtime.RunFrames(4);
    ASSERT_TRUE(c->startedAt.has_value());
    ASSERT_TRUE(c->resumedAt.has_value());
    EXPECT_EQ(*c->resumedAt, *c->startedAt + 1);
}

INSTANTIATE_TEST_SUITE_P(Table, NextFrameStartedInAFrame,
                         ::testing::Values(NextFrameCase{"OnStart", NextFrameStarter::From::Start},
                                           NextFrameCase{"OnUpdate", NextFrameStarter::From::Update},
                                           NextFrameCase{"OnAfterUpdates", NextFrameStarter::From::AfterUpdates},
                                           NextFrameCase{"InsideARoutine", NextFrameStarter::From::Routine}),
                         [](const auto& info) { return std::string(info.param.name); });

class SelfStopper : public Component {
public:
    Probe* probe = nullptr;
    RoutineHandle handle;
    Routine Loop() {
        FrameGuard guard{probe};
        for (;;) {
            ++probe->resumes;
            // Deactivating the owner does not cut the running body short; it goes on to the
            // co_await and is not resumed from there. The count therefore stops at 2 however many
            // frames follow.
            if (probe->resumes == 2) GetSceneObject()->SetActive(false);
            co_await NextFrame{};
        }
    }
};

TEST(Routines, ARoutineThatDeactivatesItsOwnerEndsAtItsNextSuspension) {
    Runtime runtime;
    Probe probe;
    auto* s = SceneObject::Create("S")->AddComponent<SelfStopper>();
    // Has to be set before the routine starts, because Loop hands the pointer to its guard and
    // counts through it.
    s->probe = &probe;
    s->handle = s->StartRoutine(s->Loop());
    runtime.RunFrames(5);
    EXPECT_EQ(probe.resumes, 2);
    EXPECT_TRUE(probe.frameDestroyed);
    EXPECT_EQ(runtime.GetRoutines().LiveCount(), 0u);
}

TEST(Routines, StartingOnAnInactiveObjectLogsAndStartsNothing) {
    TestSupport::LogCapture log;
    Runtime runtime;
    SceneObject* o = SceneObject::Create("Sleeper");
    TimingHost* host = o->AddComponent<TimingHost>();
    o->SetActive(false);
    Probe probe;
    // Instant would raise resumes in its very first run, so a count of 0 shows that the body was
    // never entered, not just that it was stopped early.
    RoutineHandle h = host->StartRoutine(Instant(probe));
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(probe.resumes, 0);
    EXPECT_TRUE(log.Contains("Routine couldn't be started because the scene object 'Sleeper' is inactive"));
}

TEST(Routines, AnExceptionEndsTheRoutineWithALogLine) {
    TestSupport::LogCapture log;
    Runtime runtime;
    TimingHost* host = SceneObject::Create("TimingHost")->AddComponent<TimingHost>();
    auto failing = []() -> Routine {
        // Suspending first moves the throw out of StartRoutine and into a later frame. The
        // exception must be caught inside the runtime: if it left RunFrames, the checks below
        // would not be reached.
        co_await NextFrame{};
        throw std::runtime_error("lost the thread");
    };
    RoutineHandle h = host->StartRoutine(failing());
    runtime.RunFrames(2);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(log.Contains("Routine ended with an exception: lost the thread"));
}

}  // namespace
