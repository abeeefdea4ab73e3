/*
 * Checks how a level series maps between a running global index, a day and a position within that
 * day. The fixture builds one series of uneven days, one of them empty, and keeps a flat list of
 * the same level objects, so lookups can be compared by pointer. A table-driven suite covers the
 * index arithmetic, and the other tests cover lookups by level, an empty series and level ids.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <stdexcept>

#include "Corvel/Levels/LevelSeries.h"
#include "Engine/Content/TypeBuilder.h"

namespace {

using Ombrix::Corvel::Levels::Level;
using Ombrix::Corvel::Levels::LevelDay;
using Ombrix::Corvel::Levels::LevelSeries;

class SeriesLevel : public Level {};

}  // namespace

ENGINE_CONTENT_TYPE(SeriesLevel) { type.Base<Level>(); }

namespace {

// Days of 2, 0, 3 and 1 levels: global indices 0-1, -, 2-4, 5.
class LevelSeriesTest : public ::testing::Test {
protected:
    LevelSeriesTest() {
        for (int count : {2, 0, 3, 1}) {
            LevelDay day;
            for (int i = 0; i < count; ++i) {
                levels.push_back(std::make_shared<SeriesLevel>());
                // The day refers to the object just added to the flat list, so levels[i] is the
                // level whose global index is i.
                day.Levels.push_back(levels.back());
            }
            series.Days.push_back(day);
        }
    }
    std::vector<std::shared_ptr<Level>> levels;
    LevelSeries series;
};

struct IndexCase {
    int global;
    int day;
    int inDay;
    int next;
};
void PrintTo(const IndexCase& c, std::ostream* os) { *os << "global " << c.global; }

class LevelSeriesIndex : public LevelSeriesTest, public ::testing::WithParamInterface<IndexCase> {};

TEST_P(LevelSeriesIndex, DayPositionAndNextLevel) {
    const IndexCase& c = GetParam();
    EXPECT_EQ(series.GetDayIndex(c.global), c.day);
    EXPECT_EQ(series.GetLevelIndexInDay(c.global), c.inDay);
    EXPECT_EQ(series.GetGlobalNextLevelIndex(c.global), c.next);
}

// Empty day 1 takes no index, so global 2 opens day 2, and global 4 sits at 4 - 2 = 2 in it.
// Global 9 is followed by (9 + 1) mod 6 = 4.
INSTANTIATE_TEST_SUITE_P(Table, LevelSeriesIndex,
                         ::testing::Values(IndexCase{-1, 0, -1, 0},  // nothing saved yet
                                           IndexCase{0, 0, 0, 1}, IndexCase{1, 0, 1, 2}, IndexCase{2, 2, 0, 3},
                                           IndexCase{4, 2, 2, 5},
                                           IndexCase{5, 3, 0, 0},    // the last level wraps to the first
                                           IndexCase{9, 0, 0, 4}));  // beyond a shortened series

TEST_F(LevelSeriesTest, FlattensDayByDayAndFindsLevelsBothWays) {
    ASSERT_EQ(series.LevelCount(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(series.GetLevel(i), levels[static_cast<std::size_t>(i)].get());
        EXPECT_EQ(series.GetGlobalLevelIndex(levels[static_cast<std::size_t>(i)].get()), i);
    }
    EXPECT_EQ(series.GetLevel(2, 1), levels[3].get());
    EXPECT_EQ(series.GetGlobalLevelIndex(2, 1), 3);
    EXPECT_EQ(&series.GetDay(5), &series.Days[3]);
    EXPECT_TRUE(series.Days[2].IsLevelFirst(levels[2].get()));
    EXPECT_TRUE(series.Days[2].IsLevelLast(levels[4].get()));
    // An empty day has no first level, and a null argument must not pass for one.
    EXPECT_FALSE(series.Days[1].IsLevelFirst(nullptr));
    EXPECT_THROW(series.GetLevel(6), std::out_of_range);
    EXPECT_THROW(series.GetLevel(-1), std::out_of_range);
}

TEST_F(LevelSeriesTest, ALevelOutsideTheSeriesIsMinusOneAndIsFollowedByTheFirst) {
    SeriesLevel stranger;
    // An unknown level counts as -1, so its successor is 0, while the last level reaches 0 by
    // wrapping.
    EXPECT_EQ(series.GetGlobalLevelIndex(&stranger), -1);
    EXPECT_EQ(series.GetGlobalNextLevelIndex(&stranger), 0);
    EXPECT_EQ(series.GetGlobalNextLevelIndex(levels[5].get()), 0);
}

// With no levels there is no count to wrap by, so the result is the index plus one.
TEST(LevelSeriesEmpty, NextIndexJustCountsOn) {
    LevelSeries empty;
    EXPECT_EQ(empty.GetGlobalNextLevelIndex(-1), 0);
    EXPECT_EQ(empty.GetGlobalNextLevelIndex(3), 4);
    EXPECT_EQ(empty.GetDayIndex(0), 0);
}

TEST(LevelId, IndexAndSpecialSuffix) {
    SeriesLevel level;
    level.SpecialType = "Night";
    // A level with a special type still gets the plain id unless the flag asks for the suffix.
    EXPECT_EQ(level.GetLevelId(7, false), "Level_7");
    EXPECT_EQ(level.GetLevelId(7, true), "Level_7_Night");
    EXPECT_EQ(level.GetLevelId(0, false), "Level_0");
}

}  // namespace
