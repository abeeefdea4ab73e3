/*
 * Checks which items a player is owed from the levels already completed. Each test writes a small
 * level series as JSON into a temporary content folder, points the asset database at it, and then
 * asks the strategy directly or starts the game inventory, which uses the saved level index.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include <algorithm>

#include "Engine/Content/AssetDatabase.h"
#include "Engine/Storage/StorageService.h"
#include "Scripts/LevelBasedInventoryUpgradeStrategy.h"
#include "Scripts/LidoroInventory.h"
#include "Tests/Engine/Content/TempContent.h"
#include "Tests/Engine/Storage/ScopedDataFolder.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/RuntimeFixture.h"

namespace {

struct UpgradeRewardCase {
    const char* name;
    // Zero-based index of the last completed level, with -1 when nothing is saved. Rewards count
    // only for indices below it.
    int lastCompleted;
    std::vector<int> rewardedLevels;
    std::vector<std::string> expected;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const UpgradeRewardCase& c, std::ostream* os) { *os << c.name; }

class LevelRewards : public TestSupport::RuntimeFixture, public ::testing::WithParamInterface<UpgradeRewardCase> {
protected:
    // A series of five levels in one day; the listed levels reward the item "R<index>".
    void WriteSeries(const std::vector<int>& rewarded) {
        content.Write("Resources/LevelFlowSettings.json", R"({"Class": "LevelFlowSettings", "levelSeries": "Series"})");
        std::string levels;
        for (int i = 0; i < 5; ++i) {
            const std::string n = std::to_string(i);
            bool hasReward = std::find(rewarded.begin(), rewarded.end(), i) != rewarded.end();
            // Every level gets an item file, rewarded or not; only the level's own reference
            // decides whether it is a reward.
            content.Write("Resources/Items/R" + n + ".json", R"({"Class": "DisplayableInventoryItem", "UniqueId": "R)" + n + "\"}");
            content.Write("Resources/L" + n + ".json",
                          std::string(R"({"Class": "LidoroLevel")") + (hasReward ? R"(, "LevelReward": "Items/R)" + n + "\"" : "") + "}");
            levels += (i ? ", " : "") + std::string("\"L") + n + "\"";
        }
        content.Write("Resources/Series.json", R"({"Class": "LevelSeries", "Days": [{"Levels": [)" + levels + "]}]}");
        // Set last, once all the files that the database will look up exist.
        runtime->GetService<Engine::AssetDatabase>().SetContentRoot(content.Root());
    }
    ContentTests::TempContent content;
    TestSupport::LogCapture log;
};

TEST_P(LevelRewards, RewardsOfTheLevelsBeforeTheLastCompletedOne) {
    WriteSeries(GetParam().rewardedLevels);
    std::vector<std::string> ids;
    for (const auto& item : LevelBasedInventoryUpgradeStrategy().GetItemsToUnlockOnUpdate(GetParam().lastCompleted)) {
        ids.push_back(item->GetUniqueId());
    }
    // Compares the order too: items come in level order.
    EXPECT_EQ(ids, GetParam().expected);
    EXPECT_TRUE(log.Entries().empty());
}

// With 3 as the last completed, rewards on levels 0 and 2 count and one on level 3 does not yet.
// An index of 12, past the five levels, yields every reward in the series without an error.
INSTANTIATE_TEST_SUITE_P(Table, LevelRewards,
                         ::testing::Values(UpgradeRewardCase{"NothingSaved", -1, {0, 1}, {}}, UpgradeRewardCase{"FirstCompleted", 0, {0}, {}},
                                           UpgradeRewardCase{"TwoBefore", 3, {0, 2}, {"R0", "R2"}},
                                           UpgradeRewardCase{"OnlyTheLastOne", 3, {3}, {}},
                                           UpgradeRewardCase{"BeyondTheSeries", 12, {1, 4}, {"R1", "R4"}}));

TEST_F(LevelRewards, WithoutASeriesNothingIsUnlocked) {
    content.Write("Resources/LevelFlowSettings.json", R"({"Class": "LevelFlowSettings"})");
    runtime->GetService<Engine::AssetDatabase>().SetContentRoot(content.Root());
    EXPECT_TRUE(LevelBasedInventoryUpgradeStrategy().GetItemsToUnlockOnUpdate(3).empty());
    // Two errors are expected in this order: the loader's for the missing field, then the
    // strategy's as it gives up.
    EXPECT_EQ(log.Messages(Engine::LogLevel::Error),
              (std::vector<std::string>{"Resources/LevelFlowSettings.json: levelSeries: missing: LevelFlowSettings needs it",
                                        "No level series set in Level Flow Settings. Bailing on inventory upgrade."}));
}

TEST_F(LevelRewards, TheGameInventoryUnlocksTheLevelRewardsAtStartWithoutANote) {
    TestSupport::ScopedDataFolder data;
    WriteSeries({0, 1});
    // Must be saved before the inventory starts. With 2 as the last completed level, the rewards
    // of levels 0 and 1 are due.
    runtime->GetService<Engine::StorageService>().Store().SetInt("zadnjo_nivo", 2);
    auto* inventory = Engine::SceneObject::Create("Inventory")->AddComponent<LidoroInventory>();
    Step();
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().message;
    // The inventory lists the ids in the opposite order to the one in which the strategy returns
    // them.
    EXPECT_EQ(inventory->GetUnlockedIds(), (std::vector<std::string>{"R1", "R0"}));
}

}  // namespace
