// The shipped slice played headless for a minute of game time, then again on the same saved data.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "Tests/App/RunLidoro.h"

namespace {

using AppTests::RunLidoro;
using AppTests::RunResult;

const std::string kShippedContent = std::string(" --content-dir ") + LIDORO_SOURCE_DIR + "/Content";

std::vector<std::string> Matches(const std::string& text, const std::regex& pattern) {
    std::vector<std::string> out;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it) out.push_back((*it)[1]);
    return out;
}

class SlicePlay : public ::testing::Test {
protected:
    void TearDown() override { std::filesystem::remove_all(data); }
    const std::string data = testing::TempDir() + "lidoro-slice-play-" + std::to_string(getpid());
};

TEST_F(SlicePlay, AMinutePlaysLevelAfterLevelAndTheNextRunResumes) {
    RunResult first = RunLidoro("--headless --seconds 60 --data-dir " + data + kShippedContent);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_EQ(first.output.find("[error]"), std::string::npos) << first.output;

    // Each level is set up, goes through its phases in order, and is saved when it ends.
    const std::vector<std::string> levels = Matches(first.output, std::regex(R"(\[info\] Level (\d) of 3 set up: )"));
    ASSERT_GE(levels.size(), 7u) << first.output;
    for (std::size_t i = 0; i < levels.size(); ++i) EXPECT_EQ(levels[i], std::to_string(i % 3 + 1)) << "set-up " << i;
    EXPECT_NE(first.output.find("Level 3 of 3 set up: Data/Levels/Level3 (day 2)"), std::string::npos);
    const std::vector<std::string> flow = Matches(first.output, std::regex(R"(\[info\] (.*) \(LevelController\)\n)"));
    const std::vector<std::string> firstLevel = {
        "Level 1 of 3 set up: Data/Levels/Level1 (day 1)", "Phase LevelSceneLoad (1 of 4)", "Phase PoolFilling (2 of 4)",
        "Phase FullPool (3 of 4)", "Phase End (4 of 4)", "Reached the end, gonna start next level", "Saved level index 0 as the last completed level",
        "Level 2 of 3 set up: Data/Levels/Level2 (day 1)"};
    ASSERT_GE(flow.size(), firstLevel.size());
    EXPECT_EQ(std::vector<std::string>(flow.begin(), flow.begin() + static_cast<long>(firstLevel.size())), firstLevel);
    const std::vector<std::string> saved = Matches(first.output, std::regex(R"(Saved level index (\d) as the last completed level)"));
    ASSERT_EQ(saved.size(), levels.size() - 1) << "every level but the running one was completed";

    // The same data folder starts at the level after the last one saved.
    RunResult second = RunLidoro("--headless --frames 2 --data-dir " + data + kShippedContent);
    ASSERT_EQ(second.exitCode, 0) << second.output;
    const std::vector<std::string> resumed = Matches(second.output, std::regex(R"(\[info\] Level (\d) of 3 set up: )"));
    ASSERT_EQ(resumed.size(), 1u) << second.output;
    EXPECT_EQ(resumed[0], std::to_string((std::stoi(saved.back()) + 1) % 3 + 1));
}

}  // namespace
