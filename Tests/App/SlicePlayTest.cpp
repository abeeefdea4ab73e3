// The shipped slice played headless for minutes of game time, then again on the same saved data.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "Engine/Storage/SqliteKeyValueStore.h"
#include "Engine/Storage/StorageService.h"
#include "Tests/App/RunLidoro.h"

namespace {

using AppTests::RunLidoro;
using AppTests::kShippedContent;
using AppTests::RunResult;

// Levels in the shipped series, which starts again after its last.
constexpr int kSeriesLength = 10;
// What the bot's shop tour buys on the second level's map: the Pool tab's cheapest item, and its price.
constexpr const char* kBoughtItem = "PoolRing";
constexpr long long kBoughtPrice = 50;

// The level controller's lines, without the "[info] " level and the " (LevelController)" context.
std::vector<std::string> FlowLines(const std::string& output) {
    const std::string head = "[info] ", tail = " (LevelController)";
    std::vector<std::string> out;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        if (line.size() > head.size() + tail.size() && line.rfind(head, 0) == 0 && line.compare(line.size() - tail.size(), tail.size(), tail) == 0) {
            out.push_back(line.substr(head.size(), line.size() - head.size() - tail.size()));
        }
    }
    return out;
}

// The number after `prefix` in every line that starts with it.
std::vector<int> NumbersAfter(const std::vector<std::string>& lines, const std::string& prefix) {
    std::vector<int> out;
    for (const std::string& line : lines) {
        if (line.rfind(prefix, 0) == 0) out.push_back(std::stoi(line.substr(prefix.size())));
    }
    return out;
}

class SlicePlay : public ::testing::Test {
protected:
    void TearDown() override { std::filesystem::remove_all(data); }
    const std::string data = testing::TempDir() + "lidoro-slice-play-" + std::to_string(getpid());
};

TEST_F(SlicePlay, AMinutePlaysLevelAfterLevelAndTheNextRunResumes) {
    // The bot digs the pits.
    RunResult first = RunLidoro("--headless --autoplay --seconds 400 --data-dir " + data + kShippedContent);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_EQ(first.output.find("[error]"), std::string::npos) << first.output;

    // Each level is set up, goes through its phases in order, and is saved when it ends.
    const std::vector<std::string> flow = FlowLines(first.output);
    const std::vector<int> levels = NumbersAfter(flow, "Level ");
    ASSERT_GE(levels.size(), 4u) << first.output;
    for (std::size_t i = 0; i < levels.size(); ++i) EXPECT_EQ(levels[i], static_cast<int>(i % kSeriesLength) + 1) << "set-up " << i;
    EXPECT_NE(first.output.find("Level 3 of 10 set up: Data/Levels/Level3 (day 2)"), std::string::npos);
    const std::vector<std::string> firstLevel = {
        "Level 1 of 10 set up: Data/Levels/Level1 (day 1)", "Phase LevelSceneLoad (1 of 14)", "Phase Saga (2 of 14)",
        "Phase RunnerSetup skipped", "Phase RunnerPlay skipped", "Phase GrassCutting skipped",
        "Phase Digging (6 of 14)", "Phase Concrete (7 of 14)", "Phase TileLaying (8 of 14)", "Phase EdgeMaking (9 of 14)",
        "Phase PoolFilling (10 of 14)", "Phase FullPool (11 of 14)", "Phase Decoration (12 of 14)", "Phase Tally (13 of 14)",
        "Phase End (14 of 14)",
        "Reached the end, gonna start next level", "Saved level index 0 as the last completed level",
        "Level 2 of 10 set up: Data/Levels/Level2 (day 1)"};
    ASSERT_GE(flow.size(), firstLevel.size());
    EXPECT_EQ(std::vector<std::string>(flow.begin(), flow.begin() + static_cast<long>(firstLevel.size())), firstLevel);
    const std::vector<int> saved = NumbersAfter(flow, "Saved level index ");
    ASSERT_EQ(saved.size(), levels.size() - 1) << "every level but the running one was completed";

    // Every level through its tally paid its reward into the saved money: 100, and 10 more per
    // level before it in the series (the series repeats, and so do its rewards). The running
    // level may have been claimed with its coins still in the air. The shop tour on the second
    // level's map bought one item, which is kept, and paid its price.
    std::size_t paidLevels = 0;
    for (const std::string& line : flow) paidLevels += line == "Phase End (14 of 14)" ? 1 : 0;
    EXPECT_GE(paidLevels, saved.size());
    ASSERT_LT(paidLevels, levels.size());
    auto reward = [&](std::size_t k) { return 100 + 10 * static_cast<long long>(levels[k] - 1); };
    long long paid = 0;
    for (std::size_t k = 0; k < paidLevels; ++k) paid += reward(k);
    {
        const Engine::SqliteKeyValueStore store(std::filesystem::path(data) / Engine::StorageService::kStoreFileName);
        const long long stored = store.GetInt("keshkolica", -1);
        paid -= kBoughtPrice;
        EXPECT_TRUE(stored == paid || stored == paid + reward(paidLevels)) << stored << " vs " << paid;
        EXPECT_NE(store.GetString("torbicka").find(std::string("\"") + kBoughtItem + "\""), std::string::npos) << store.GetString("torbicka");
        // One tour a run: nothing else was bought.
        EXPECT_EQ(first.output.find("Autoplay: tap ShopButton"), first.output.rfind("Autoplay: tap ShopButton")) << first.output;
        EXPECT_NE(first.output.find("Autoplay: tap ShopButton"), std::string::npos) << first.output;
        // The purchase, then the dearer item the rest of the money does not pay for.
        std::size_t itemTaps = 0;
        for (std::size_t at = first.output.find("Autoplay: tap ShopItem "); at != std::string::npos;
             at = first.output.find("Autoplay: tap ShopItem ", at + 1)) {
            ++itemTaps;
        }
        EXPECT_EQ(itemTaps, 2u) << first.output;
    }

    // The same data folder starts at the level after the last one saved.
    RunResult second = RunLidoro("--headless --frames 2 --data-dir " + data + kShippedContent);
    ASSERT_EQ(second.exitCode, 0) << second.output;
    const std::vector<int> resumed = NumbersAfter(FlowLines(second.output), "Level ");
    ASSERT_EQ(resumed.size(), 1u) << second.output;
    EXPECT_EQ(resumed[0], (saved.back() + 1) % kSeriesLength + 1);
}

// The bot's lines of a run: what it played with, and how long each phase took.
std::vector<std::string> BotLines(const std::string& output) {
    std::vector<std::string> out;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("[info] Autoplay: ", 0) == 0) out.push_back(line);
    }
    return out;
}

TEST(SliceAutoplay, DigsEveryPitAndTheSameSeedPlaysTheSameGame) {
    const std::string run = "--headless --fresh --autoplay --seed 7 --seconds 300" + kShippedContent;
    RunResult first = RunLidoro(run), second = RunLidoro(run);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    ASSERT_EQ(second.exitCode, 0) << second.output;
    const std::vector<std::string> lines = BotLines(first.output);
    EXPECT_EQ(lines, BotLines(second.output));
    // The first level digs, the second skips digging, the third digs again.
    std::vector<std::string> dug;
    for (const std::string& line : lines) {
        if (line.rfind("[info] Autoplay: Digging ", 0) == 0) dug.push_back(line.substr(0, line.find(" in ")));
    }
    ASSERT_GE(dug.size(), 4u) << first.output;
    EXPECT_EQ(dug[0], "[info] Autoplay: Digging with Digging");
    EXPECT_EQ(dug[1], "[info] Autoplay: Digging done");
    EXPECT_EQ(first.output.find("[error]"), std::string::npos) << first.output;
}

}  // namespace
