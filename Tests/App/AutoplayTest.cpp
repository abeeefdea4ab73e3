// The autoplay bot and phase screenshots on the shipped slice, run as the program.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "Tests/App/RunLidoro.h"

namespace {

using AppTests::RunLidoro;
using AppTests::RunResult;

const std::string kShippedContent = std::string(" --content-dir ") + LIDORO_SOURCE_DIR + "/Content";
const std::string kOffscreen = "SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null";

// Info lines that start with `prefix`, without the "[info] " level.
std::vector<std::string> Lines(const std::string& output, const std::string& prefix) {
    std::vector<std::string> out;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("[info] " + prefix, 0) == 0) out.push_back(line.substr(7));
    }
    return out;
}

TEST(Autoplay, TapsTheSettingsAndPlaysTheLevelsAsBefore) {
    RunResult plain = RunLidoro("--headless --fresh --seconds 20" + kShippedContent);
    RunResult bot = RunLidoro("--headless --fresh --autoplay --seed 3 --seconds 20" + kShippedContent);
    ASSERT_EQ(bot.exitCode, 0) << bot.output;
    EXPECT_EQ(Lines(bot.output, "Phase "), Lines(plain.output, "Phase "));
    EXPECT_FALSE(Lines(plain.output, "Phase ").empty());

    const std::vector<std::string> taps = Lines(bot.output, "Autoplay: tap ");
    ASSERT_EQ(taps.size(), 4u) << bot.output;
    EXPECT_EQ(taps[0], "Autoplay: tap Settings at (990, 1830)");
    EXPECT_EQ(taps[1].rfind("Autoplay: tap Music at (", 0), 0u);
    EXPECT_EQ(taps[2], taps[1]);
    EXPECT_EQ(taps[3].rfind("Autoplay: tap Dim at (", 0), 0u);

    // The slice starts with the load, done at once, then a phase no strategy plays yet: the bot waits.
    const std::vector<std::string> phases = Lines(bot.output, "Autoplay: ");
    ASSERT_GE(phases.size(), 4u) << bot.output;
    EXPECT_EQ(phases[1], "Autoplay: LevelSceneLoad with waiting");
    EXPECT_EQ(phases[2], "Autoplay: LevelSceneLoad done in 0.0 s");
    EXPECT_EQ(phases[3], "Autoplay: Digging with waiting");
}

TEST(Autoplay, APhasePastTheTimeoutFailsWithExitThree) {
    RunResult r = RunLidoro("--headless --fresh --autoplay --autoplay-timeout 1 --seconds 20" + kShippedContent);
    EXPECT_EQ(r.exitCode, 3) << r.output;
    EXPECT_NE(r.output.find("[error] Autoplay: Digging did not complete within 1 s"), std::string::npos) << r.output;
}

class PhaseScreenshot : public ::testing::Test {
protected:
    void TearDown() override { std::filesystem::remove(file); }
    const std::string file = testing::TempDir() + "lidoro-phase-" + std::to_string(getpid()) + ".png";
};

TEST_F(PhaseScreenshot, WritesTheFrameAfterThePhaseStartsAndExits) {
    RunResult r = RunLidoro("--fresh --screenshot " + file + " --screenshot-phase Digging:0.5" + kShippedContent, kOffscreen);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(std::filesystem::exists(file));
    // Digging follows the load within a few frames; the frame comes 0.5 s (30 frames) later.
    const std::vector<std::string> stopped = Lines(r.output, "Stopped after ");
    ASSERT_EQ(stopped.size(), 1u) << r.output;
    const int frames = std::stoi(stopped[0].substr(std::string("Stopped after ").size()));
    EXPECT_GE(frames, 30);
    EXPECT_LE(frames, 40);
}

TEST_F(PhaseScreenshot, APhaseNeverReachedExitsOneNamingIt) {
    // Nobody digs, so the pool never fills.
    RunResult r = RunLidoro("--fresh --seconds 3 --screenshot " + file + " --screenshot-phase PoolFilling" + kShippedContent, kOffscreen);
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("lidoro: --screenshot-phase: phase 'PoolFilling' never became current"), std::string::npos) << r.output;
    EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
