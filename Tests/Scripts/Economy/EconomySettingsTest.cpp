/*
 * Checks the reward arithmetic of the economy settings on objects filled in by hand, without a
 * scene or runtime. Level rewards go through a parameter table that also covers both ends of the
 * int range and the warning given there. Day and VIP rewards are worked out in plain tests with
 * small numbers.
 */
#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <vector>

#include "Scripts/Economy/EconomySettings.h"
#include "Tests/Support/LogCapture.h"

namespace {

struct RewardCase {
    const char* name;
    int base, step, index;
    int expected;
    bool warns;
};
// GoogleTest finds this overload by argument lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const RewardCase& c, std::ostream* os) { *os << c.name; }

class LevelRewardTable : public ::testing::TestWithParam<RewardCase> {};

TEST_P(LevelRewardTable, BasePlusStepPerLevelBehindSaturatingAtTheIntRange) {
    const RewardCase& c = GetParam();
    TestSupport::LogCapture log;
    EconomySettings s;
    s.baseLevelReward = c.base;
    s.stepLevelReward = c.step;
    EXPECT_EQ(s.GetLevelReward(c.index), c.expected);
    // A warning is expected only when the result was cut to the range; a negative reward such as
    // 100 - 30 x 5 = -50 passes silently.
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), c.warns ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Table, LevelRewardTable,
                         ::testing::Values(RewardCase{"FirstLevel", 100, 10, 0, 100, false},
                                           RewardCase{"EleventhLevel", 100, 10, 10, 200, false},
                                           RewardCase{"NegativeStepIsNotClamped", 100, -30, 5, -50, false},
                                           RewardCase{"OverflowSaturates", INT_MAX - 5, 10, 1, INT_MAX, true},
                                           RewardCase{"UnderflowSaturates", INT_MIN + 5, -10, 1, INT_MIN, true}));

TEST(EconomySettings, DayRewardSumsTheDayTimesTheMultiplierRoundedHalfToEven) {
    EconomySettings s;
    s.baseLevelReward = 100;
    s.stepLevelReward = 10;
    s.dayEndMultiplier = 1.5f;
    EXPECT_EQ(s.GetDayReward({0, 1, 2}), 495);  // (100 + 110 + 120) x 1.5
    s.baseLevelReward = 1;
    s.stepLevelReward = 0;
    s.dayEndMultiplier = 2.5f;
    EXPECT_EQ(s.GetDayReward({0}), 2);   // 2.5 -> 2
    // Seven levels at 1 each times 2.5 is 17.5. Together with 2.5 going down to 2, it shows that
    // ties go to the even neighbour and not simply up or down.
    EXPECT_EQ(s.GetDayReward({0, 1, 2, 3, 4, 5, 6}), 18);  // 17.5 -> 18
    EXPECT_EQ(s.GetDayReward({}), 0);
}

TEST(EconomySettings, VipRewardStepsByBothStepParts) {
    EconomySettings s;
    s.baseVipReward = 300;
    s.baseStepVipReward = 40;
    s.stepVipReward = 10;
    EXPECT_EQ(s.GetVipReward(0), 300);
    // 300 + 3 x (40 + 10) = 450.
    EXPECT_EQ(s.GetVipReward(3), 450);
}

}  // namespace
