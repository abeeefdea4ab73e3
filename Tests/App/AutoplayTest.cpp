// The autoplay bot and phase screenshots on the shipped slice, run as the program.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "Tests/App/RunLidoro.h"

namespace {

using AppTests::RunLidoro;
using AppTests::kOffscreen;
using AppTests::kShippedContent;
using AppTests::RunResult;


// Info lines that start with `prefix`, without the "[info] " level.
std::vector<std::string> Lines(const std::string& output, const std::string& prefix) {
    std::vector<std::string> out;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("[info] " + prefix, 0) == 0) out.push_back(line.substr(7));
    }
    return out;
}

TEST(Autoplay, TapsTheSettingsAndPlaysTheLevelsAPlayerWouldNotPlayWithoutIt) {
    // Without a finger the first level waits on the street map for Tap to start.
    RunResult plain = RunLidoro("--headless --fresh --seconds 20" + kShippedContent);
    RunResult bot = RunLidoro("--headless --fresh --autoplay --seed 3 --seconds 140" + kShippedContent);
    ASSERT_EQ(bot.exitCode, 0) << bot.output;
    EXPECT_EQ(Lines(plain.output, "Phase "),
              (std::vector<std::string>{"Phase LevelSceneLoad (1 of 14) (LevelController)", "Phase Saga (2 of 14) (LevelController)"}));
    const std::vector<std::string> flow = Lines(bot.output, "Phase ");
    ASSERT_GE(flow.size(), 15u) << bot.output;
    EXPECT_EQ(std::vector<std::string>(flow.begin(), flow.begin() + 14),
              (std::vector<std::string>{"Phase LevelSceneLoad (1 of 14) (LevelController)", "Phase Saga (2 of 14) (LevelController)",
                                        "Phase RunnerSetup skipped (LevelController)",
                                        "Phase RunnerPlay skipped (LevelController)", "Phase GrassCutting skipped (LevelController)",
                                        "Phase Digging (6 of 14) (LevelController)",
                                        "Phase Concrete (7 of 14) (LevelController)", "Phase TileLaying (8 of 14) (LevelController)",
                                        "Phase EdgeMaking (9 of 14) (LevelController)", "Phase PoolFilling (10 of 14) (LevelController)",
                                        "Phase FullPool (11 of 14) (LevelController)", "Phase Decoration (12 of 14) (LevelController)",
                                        "Phase Tally (13 of 14) (LevelController)", "Phase End (14 of 14) (LevelController)"}));

    const std::vector<std::string> taps = Lines(bot.output, "Autoplay: tap ");
    ASSERT_GE(taps.size(), 8u) << bot.output;
    EXPECT_EQ(taps[0], "Autoplay: tap Settings at (990, 1830)");
    EXPECT_EQ(taps[1].rfind("Autoplay: tap Music at (", 0), 0u);
    EXPECT_EQ(taps[2], taps[1]);
    EXPECT_EQ(taps[3].rfind("Autoplay: tap Dim at (", 0), 0u);
    // Tap to start under the map's request, the tile phase's and the edge phase's confirm at the
    // bottom right (the style is tapped in the strip, not by name); decorating: erase once at the
    // bottom left, then confirm; then Claim in the middle of the tally panel, once per tally: every
    // tally that ended had its tap.
    EXPECT_EQ(taps[4], "Autoplay: tap TapToStart at (540, 220)");
    EXPECT_EQ(taps[5], "Autoplay: tap Confirm at (930, 180)");
    EXPECT_EQ(taps[6], "Autoplay: tap Confirm at (930, 180)");
    EXPECT_EQ(taps[7], "Autoplay: tap Reset at (150, 180)");
    EXPECT_EQ(taps[8], "Autoplay: tap Confirm at (930, 180)");
    EXPECT_EQ(taps[9], "Autoplay: tap Claim at (540, 590)");
    const auto claims = std::count(taps.begin(), taps.end(), taps[9]);
    EXPECT_LE(claims, std::count(flow.begin(), flow.end(), "Phase Tally (13 of 14) (LevelController)"));
    EXPECT_GE(claims, std::count(flow.begin(), flow.end(), "Phase End (14 of 14) (LevelController)"));
    // Every map that started a level had its Tap to start.
    EXPECT_GE(std::count(taps.begin(), taps.end(), taps[4]), std::count(flow.begin(), flow.end(), "Phase Digging (6 of 14) (LevelController)"));

    const std::vector<std::string> phases = Lines(bot.output, "Autoplay: PoolFilling");
    ASSERT_GE(phases.size(), 2u);
    EXPECT_EQ(phases[0], "Autoplay: PoolFilling with waiting");
    EXPECT_EQ(phases[1].rfind("Autoplay: PoolFilling done in ", 0), 0u);
}

TEST(Autoplay, APhasePastTheTimeoutFailsWithExitThree) {
    RunResult r = RunLidoro("--headless --fresh --autoplay --autoplay-timeout 1 --seconds 20" + kShippedContent);
    EXPECT_EQ(r.exitCode, 3) << r.output;
    // The map's request takes longer than a second to pop up.
    EXPECT_NE(r.output.find("[error] Autoplay: Saga did not complete within 1 s"), std::string::npos) << r.output;
    // The summary still comes, and counts the stuck phase.
    const std::vector<std::string> summary = Lines(r.output, "Autoplay: 0 levels completed, 2 phases, ");
    ASSERT_EQ(summary.size(), 1u) << r.output;
    EXPECT_TRUE(summary[0].ends_with(" gestures, 1 stuck")) << summary[0];
}

class PhaseScreenshot : public ::testing::Test {
protected:
    void TearDown() override { std::filesystem::remove(file); }
    const std::string file = testing::TempDir() + "lidoro-phase-" + std::to_string(getpid()) + ".png";
};

TEST_F(PhaseScreenshot, WritesTheFrameAfterThePhaseStartsAndExits) {
    RunResult r = RunLidoro("--fresh --autoplay --screenshot " + file + " --screenshot-phase FullPool:0.5" + kShippedContent, kOffscreen);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(std::filesystem::exists(file));
    // The frame is taken 0.5 s into FullPool, which would run 1.5 s: the run stops there, before
    // the next level is set up.
    const std::vector<std::string> stopped = Lines(r.output, "Stopped after ");
    ASSERT_EQ(stopped.size(), 1u) << r.output;
    EXPECT_EQ(r.output.find("Phase End"), std::string::npos) << r.output;
    const std::size_t full = r.output.find("Phase FullPool");
    ASSERT_NE(full, std::string::npos) << r.output;
}

TEST_F(PhaseScreenshot, APhaseNeverReachedExitsOneNamingIt) {
    // Without a finger the level waits in digging: the pool never fills.
    RunResult r = RunLidoro("--fresh --seconds 3 --screenshot " + file + " --screenshot-phase PoolFilling" + kShippedContent, kOffscreen);
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("lidoro: --screenshot-phase: phase 'PoolFilling' never became current"), std::string::npos) << r.output;
    EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
