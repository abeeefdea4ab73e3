// The frame pacer's schedule on a simulated clock: deadlines are absolute, so a late wake-up
// does not add up over the run, and a stall is not made up with a burst of frames. One short
// run on the real clock shows the real sleep is wired in.
#include "Engine/Platform/FramePacer.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using Engine::Platform::FramePacer;
using Clock = FramePacer::Clock;
using std::chrono::milliseconds;

// A clock that moves only when the frame works or the pacer sleeps; each sleep wakes `lateBy`
// after its deadline, like a busy machine.
struct SimulatedTime {
    Clock::time_point now{};
    Clock::duration lateBy{0};
    FramePacer::Timing Timing() {
        return {[this] { return now; },
                [this](Clock::time_point until) {
                    if (until > now) now = until + lateBy;
                }};
    }
    double SecondsSince(Clock::time_point start) const { return std::chrono::duration<double>(now - start).count(); }
};

struct PaceCase {
    double fps;
    int frames;
    int workMs;    // time each frame takes before it waits
    int lateByMs;  // how late each sleep wakes
    double seconds;
};

class FramePacerRuns : public ::testing::TestWithParam<PaceCase> {};

// Two seconds' worth of frames take two seconds whether the frames are quick, take half the
// period or every wake-up is late.
TEST_P(FramePacerRuns, TakeTheTargetTime) {
    const PaceCase& c = GetParam();
    SimulatedTime time;
    time.lateBy = milliseconds(c.lateByMs);
    FramePacer pacer(c.fps, time.Timing());
    const Clock::time_point start = time.now;
    for (int i = 0; i < c.frames; ++i) {
        time.now += milliseconds(c.workMs);
        pacer.Wait();
    }
    // The schedule starts at the first wait, after the first frame's work.
    EXPECT_NEAR(time.SecondsSince(start), c.seconds + c.workMs / 1000.0, 0.001 + c.lateByMs / 1000.0);
}

INSTANTIATE_TEST_SUITE_P(Table, FramePacerRuns,
                         ::testing::Values(PaceCase{60.0, 120, 0, 0, 2.0}, PaceCase{60.0, 120, 8, 0, 2.0}, PaceCase{25.0, 50, 0, 0, 2.0},
                                           PaceCase{60.0, 120, 0, 3, 2.0}));

TEST(FramePacer, UnpacedAtZeroAndGivesUpCatchingUpAfterAStall) {
    SimulatedTime time;
    FramePacer unpaced(0.0, time.Timing());
    for (int i = 0; i < 1000; ++i) unpaced.Wait();
    EXPECT_EQ(time.now, Clock::time_point{});

    // A stall of many periods is not followed by a burst of frames to make up for it.
    FramePacer pacer(100.0, time.Timing());
    pacer.Wait();
    time.now += milliseconds(200);
    const Clock::time_point start = time.now;
    for (int i = 0; i < 10; ++i) pacer.Wait();
    EXPECT_NEAR(time.SecondsSince(start), 0.1, 0.001);
}

// The device's rate can change under a running pacer (the quality choice at start): frames
// after the change follow the new period; setting the same rate again keeps the schedule.
TEST(FramePacer, ANewRateTakesOverFromTheNextFrame) {
    SimulatedTime time;
    FramePacer pacer(60.0, time.Timing());
    for (int i = 0; i < 30; ++i) pacer.Wait();
    pacer.SetRate(30.0);
    pacer.SetRate(30.0);
    for (int i = 0; i < 30; ++i) pacer.Wait();
    EXPECT_NEAR(time.SecondsSince({}), 1.5, 0.002);
}

TEST(FramePacer, TheRealClockSleeps) {
    FramePacer pacer(50.0);
    const auto start = Clock::now();
    for (int i = 0; i < 6; ++i) pacer.Wait();
    EXPECT_GE(Clock::now() - start, milliseconds(115)) << "six frames at 50 per second, the first due one period after the start";
}

}  // namespace
