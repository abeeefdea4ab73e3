/*
 * Translates between two ways of naming a level: a day with an index inside it, and one running
 * index across all days. Days is the source; GetLevels flattens it once into a cache that serves
 * the count, the pointer search and the next index, while Locate walks the day sizes directly.
 * Days should therefore have its final content before the first GetLevels call.
 */
#include "Corvel/Levels/LevelSeries.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include <stdexcept>
#include <string>

#include "Engine/Content/TypeBuilder.h"

namespace Ombrix::Corvel::Levels {

const std::vector<std::shared_ptr<Level>>& LevelSeries::GetLevels() const {
    if (!flattened_) {
        for (const LevelDay& day : Days) flattenedLevels.insert(flattenedLevels.end(), day.Levels.begin(), day.Levels.end());
        flattened_ = true;
    }
    return flattenedLevels;
}

Level* LevelSeries::GetLevel(int globalLevelIndex) const {
    const auto& levels = GetLevels();
    if (globalLevelIndex < 0 || globalLevelIndex >= static_cast<int>(levels.size())) {
        throw std::out_of_range("level index " + std::to_string(globalLevelIndex) + " outside a series of " +
                                std::to_string(levels.size()) + " levels");
    }
    // The series keeps ownership, and the pointer is null for a level that did not load.
    return levels[static_cast<std::size_t>(globalLevelIndex)].get();
}

Level* LevelSeries::GetLevel(int dayIndex, int levelIndex) const {
    // A negative index becomes a huge size_t, so at() throws for it as well.
    return Days.at(static_cast<std::size_t>(dayIndex)).Levels.at(static_cast<std::size_t>(levelIndex)).get();
}

bool LevelSeries::Locate(int globalLevelIndex, int& day, int& levelsBefore) const {
    int s = 0;
    for (std::size_t d = 0; d < Days.size(); ++d) {
        const int count = static_cast<int>(Days[d].Levels.size());
        // With days of 3 and 4 levels, index 5 fails 5 < 3 and then passes 5 < 7: day 1 with 3
        // levels before it, so level 2 of that day.
        if (globalLevelIndex < s + count) {
            day = static_cast<int>(d);
            levelsBefore = s;
            return true;
        }
        s += count;
    }
    return false;
}

int LevelSeries::GetDayIndex(int globalLevelIndex) const {
    int day = 0, before = 0;
    return Locate(globalLevelIndex, day, before) ? day : 0;
}

int LevelSeries::GetLevelIndexInDay(int globalLevelIndex) const {
    int day = 0, before = 0;
    return Locate(globalLevelIndex, day, before) ? globalLevelIndex - before : 0;
}

const LevelDay& LevelSeries::GetDay(int globalLevelIndex) const {
    // An index beyond the series falls back to day 0; with no days at all, at() throws
    // std::out_of_range.
    return Days.at(static_cast<std::size_t>(GetDayIndex(globalLevelIndex)));
}

LevelDay& LevelSeries::GetDay(int globalLevelIndex) { return Days.at(static_cast<std::size_t>(GetDayIndex(globalLevelIndex))); }

int LevelSeries::GetGlobalLevelIndex(int day, int level) const {
    int index = level;
    // The reverse of Locate: day 1, level 2 after a first day of 3 levels gives 2 + 3 = 5. Neither
    // argument is checked against the series.
    for (int d = 0; d < day && d < static_cast<int>(Days.size()); ++d) index += static_cast<int>(Days[static_cast<std::size_t>(d)].Levels.size());
    return index;
}

int LevelSeries::GetGlobalLevelIndex(const Level* level) const {
    const auto& levels = GetLevels();
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // Compares pointers, so a level listed twice gives its first index.
        if (levels[i].get() == level) return static_cast<int>(i);
    }
    return -1;
}

int LevelSeries::GetGlobalNextLevelIndex(int globalLevelIndex) const {
    // Wide, so the last int (a tampered save) does not overflow.
    const std::int64_t n = LevelCount();
    const std::int64_t after = static_cast<std::int64_t>(globalLevelIndex) + 1;
    // An empty series has nothing to wrap around and a remainder by 0 is undefined, so the plain
    // next index is returned, capped at INT_MAX.
    if (n == 0) return static_cast<int>(std::min<std::int64_t>(after, INT_MAX));
    const std::int64_t next = after % n;
    // Remainders keep the sign of the dividend: with 5 levels, index 4 gives 5 % 5 = 0, while
    // index -3 gives -2 % 5 = -2, lifted to 3.
    return static_cast<int>(next < 0 ? next + n : next);
}

int LevelSeries::GetGlobalNextLevelIndex(const Level* level) const {
    const int index = GetGlobalLevelIndex(level);
    return index < 0 ? 0 : GetGlobalNextLevelIndex(index);
}

std::string LevelSeries::GetAuthoredLevelPath(int globalLevelIndex) const {
    return globalLevelIndex >= 0 && globalLevelIndex < static_cast<int>(authoredPaths_.size())
               ? authoredPaths_[static_cast<std::size_t>(globalLevelIndex)]
               : std::string();
}

void LevelSeries::LoadFromJson(const Engine::Json& json, Engine::LoadContext& ctx) {
    Asset::LoadFromJson(json, ctx);
    authoredPaths_.clear();
    const auto days = json.find("Days");
    if (days == json.end() || !days->is_array()) return;
    for (const auto& day : *days) {
        const auto levels = day.is_object() ? day.find("Levels") : day.end();
        if (!day.is_object() || levels == day.end() || !levels->is_array()) continue;
        // An entry that is not a string still takes a slot, so the paths after it keep their
        // index.
        for (const auto& level : *levels) authoredPaths_.push_back(level.is_string() ? level.get<std::string>() : std::string());
    }
}

}  // namespace Ombrix::Corvel::Levels

ENGINE_CONTENT_TYPE(Ombrix::Corvel::Levels::LevelSeries) {
    type.Base<Engine::Asset>().Field("Days", &Ombrix::Corvel::Levels::LevelSeries::Days);
}
