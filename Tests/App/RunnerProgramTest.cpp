// The debug menu and the runner level, run as the program: the debug script jumps to level 3,
// the bot finishes the runner level, and a frame of its run shows track, runner and hazards.
#include <gtest/gtest.h>

#include <stb_image.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "Corvel/Inventory/InventorySettings.h"
#include "Engine/Storage/SqliteKeyValueStore.h"
#include "Engine/Storage/StorageService.h"
#include "Tests/App/RunLidoro.h"

namespace {

using AppTests::RunLidoro;
using AppTests::kOffscreen;
using AppTests::kShippedContent;
using AppTests::RunResult;


bool Has(const RunResult& r, const std::string& text) { return r.output.find(text) != std::string::npos; }

// A data folder whose saved progress makes the runner level (the sixth) the next one.
class RunnerLevelNext : public ::testing::Test {
protected:
    RunnerLevelNext() {
        std::filesystem::create_directories(dir);
        Engine::SqliteKeyValueStore store(dir / Engine::StorageService::kStoreFileName);
        store.SetInt(Ombrix::Corvel::Inventory::InventorySettings::KeyLastCompletedLevelIndex, 4);
    }
    ~RunnerLevelNext() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string DataDir() const { return " --data-dir " + dir.string(); }

    const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / ("lidoro-runner-" + std::to_string(getpid()));
};

TEST(DebugMenu, TheShippedScriptSwitchesDebugModeOnAndJumpsToLevelThree) {
    const std::string script = std::string(LIDORO_SOURCE_DIR) + "/Tests/App/Scripts/DebugMenuJump.json";
    RunResult r = RunLidoro("--headless --fresh --frames 60 --input-script " + script + kShippedContent);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(Has(r, "[info] Debug mode on")) << r.output;
    EXPECT_TRUE(Has(r, "[info] Level 3 of 10 set up: Data/Levels/Level3 (day 2)")) << r.output;
    EXPECT_FALSE(Has(r, "[error]")) << r.output;
}

TEST_F(RunnerLevelNext, TheBotFinishesTheRunnerLevel) {
    RunResult r = RunLidoro("--headless --autoplay --seed 5 --seconds 20" + DataDir() + kShippedContent, "");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(Has(r, "[info] Autoplay: RunnerPlay with Runner")) << r.output;
    EXPECT_TRUE(Has(r, "[info] Autoplay: RunnerPlay done in ")) << r.output;
    EXPECT_TRUE(Has(r, "[info] Phase Tally (")) << r.output;
}

// The share of pixels of a box (fractions of the image, top-left origin) that match.
class Frame {
public:
    explicit Frame(const std::string& file) {
        int channels = 0;
        pixels_.reset(stbi_load(file.c_str(), &width_, &height_, &channels, 3));
    }
    bool Loaded() const { return pixels_ != nullptr; }
    double Share(double x0, double y0, double x1, double y1, const std::function<bool(int, int, int)>& match) const {
        int hits = 0, total = 0;
        for (int y = static_cast<int>(y0 * height_); y < static_cast<int>(y1 * height_); ++y) {
            for (int x = static_cast<int>(x0 * width_); x < static_cast<int>(x1 * width_); ++x, ++total) {
                const unsigned char* p = pixels_.get() + (static_cast<std::size_t>(y) * width_ + x) * 3;
                hits += match(p[0], p[1], p[2]) ? 1 : 0;
            }
        }
        return total == 0 ? 0.0 : static_cast<double>(hits) / total;
    }

private:
    struct Free {
        void operator()(unsigned char* p) const { stbi_image_free(p); }
    };
    std::unique_ptr<unsigned char, Free> pixels_;
    int width_ = 0, height_ = 0;
};

TEST_F(RunnerLevelNext, ThreeSecondsIntoTheRunTrackRunnerAndHazardsShowWhereTheFollowCameraPutsThem) {
    const std::string file = (dir / "run.png").string();
    // No finger: the run goes on by itself (and the bot's opening would put the settings over it).
    RunResult r = RunLidoro("--screenshot " + file + " --screenshot-phase RunnerPlay:3" + DataDir() + kShippedContent,
                            kOffscreen);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const Frame frame(file);
    ASSERT_TRUE(frame.Loaded());
    // The salmon track runs up the middle of the screen from the bottom.
    const auto track = [](int red, int green, int blue) { return red > 170 && green > 90 && green < 170 && blue > 50 && blue < 130; };
    EXPECT_GT(frame.Share(0.35, 0.75, 0.65, 0.95, track), 0.35) << r.output;
    // The purple swimsuit of the runner, in the lower middle.
    const auto suit = [](int red, int green, int blue) { return blue > 150 && red > 90 && green < 110 && blue > green + 60; };
    EXPECT_GT(frame.Share(0.3, 0.45, 0.7, 0.85, suit), 0.002);
    // Cones, barriers and balls ahead: saturated orange, red or blue over the track.
    const auto hazard = [](int red, int green, int blue) {
        return (red > 200 && green < 120 && blue < 80) || (blue > 180 && red < 90 && green > 80 && green < 160);
    };
    EXPECT_GT(frame.Share(0.2, 0.25, 0.8, 0.7, hazard), 0.002);
    // Lawn, hedges and trees each side, beyond the track.
    const auto grass = [](int red, int green, int blue) { return green > red + 40 && green > blue + 40; };
    EXPECT_GT(frame.Share(0.0, 0.2, 0.15, 0.4, grass) + frame.Share(0.85, 0.2, 1.0, 0.4, grass), 0.8);
}

}  // namespace
