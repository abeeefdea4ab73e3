// The frame pacer on the real clock: its deadlines are absolute, so a late wake-up does not
// add up over the run.
#include "Engine/Platform/FramePacer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

double SecondsFor(double fps, int frames, std::chrono::milliseconds work = std::chrono::milliseconds(0)) {
    Engine::Platform::FramePacer pacer(fps);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
        if (work.count() > 0) std::this_thread::sleep_for(work);
        pacer.Wait();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

struct PaceCase {
    double fps;
    int frames;
    int workMs;  // time each frame takes before it waits
    double seconds;
};

class FramePacerRuns : public ::testing::TestWithParam<PaceCase> {};

// Two seconds' worth of frames take two seconds, within a tenth, whether the frames themselves
// are quick or take half the period.
TEST_P(FramePacerRuns, TakeTheTargetTime) {
    const PaceCase& c = GetParam();
    const double took = SecondsFor(c.fps, c.frames, std::chrono::milliseconds(c.workMs));
    EXPECT_GE(took, c.seconds * 0.98);
    EXPECT_LE(took, c.seconds * 1.1);
}

INSTANTIATE_TEST_SUITE_P(Table, FramePacerRuns,
                         ::testing::Values(PaceCase{60.0, 120, 0, 2.0}, PaceCase{60.0, 120, 8, 2.0}, PaceCase{25.0, 50, 0, 2.0}));

TEST(FramePacer, UnpacedAtZeroAndGivesUpCatchingUpAfterAStall) {
    EXPECT_LT(SecondsFor(0.0, 1000), 0.05);
    // A stall of many periods is not followed by a burst of frames to make up for it.
    Engine::Platform::FramePacer pacer(100.0);
    pacer.Wait();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 10; ++i) pacer.Wait();
    EXPECT_GE(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 0.095);
}

// The device's rate can change under a running pacer (the quality choice at start): frames
// after the change follow the new period.
TEST(FramePacer, ANewRateTakesOverFromTheNextFrame) {
    Engine::Platform::FramePacer pacer(60.0);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 30; ++i) pacer.Wait();
    pacer.SetRate(30.0);
    pacer.SetRate(30.0);  // the same rate again keeps the schedule
    for (int i = 0; i < 30; ++i) pacer.Wait();
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(took, 1.5 * 0.98);
    EXPECT_LE(took, 1.5 * 1.1);
}

}  // namespace
