#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Corvel/Levels/LevelDay.h"
#include "Engine/Content/Asset.h"

namespace Ombrix::Corvel::Levels {

// The days of the game; flattened day by day into the global level index that is saved and reported.
class LevelSeries : public Engine::Asset {
public:
    std::vector<LevelDay> Days;

    // Built on the first call and re-used afterwards.
    const std::vector<std::shared_ptr<Level>>& GetLevels() const;
    int LevelCount() const { return static_cast<int>(GetLevels().size()); }
    // Throws std::out_of_range outside the series.
    Level* GetLevel(int globalLevelIndex) const;
    // Throws std::out_of_range outside the days or the day's levels.
    Level* GetLevel(int dayIndex, int levelIndex) const;
    // 0 for an index beyond the series.
    int GetDayIndex(int globalLevelIndex) const;
    int GetLevelIndexInDay(int globalLevelIndex) const;
    const LevelDay& GetDay(int globalLevelIndex) const;
    LevelDay& GetDay(int globalLevelIndex);
    int GetGlobalLevelIndex(int day, int level) const;
    // -1 when the level is not in the series.
    int GetGlobalLevelIndex(const Level* level) const;
    // The next index, wrapping to 0 after the last level; -1 gives 0.
    int GetGlobalNextLevelIndex(int globalLevelIndex) const;
    int GetGlobalNextLevelIndex(const Level* level) const;
    // The path a level was authored with (a level that did not load is a null entry); empty when
    // the series was not read from a file.
    std::string GetAuthoredLevelPath(int globalLevelIndex) const;

    void LoadFromJson(const Engine::Json& json, Engine::LoadContext& ctx) override;

private:
    // Finds the day of the index; false when no day holds it.
    bool Locate(int globalLevelIndex, int& day, int& levelsBefore) const;

    std::vector<std::string> authoredPaths_;
    mutable std::vector<std::shared_ptr<Level>> flattenedLevels;
    mutable bool flattened_ = false;
};

}  // namespace Ombrix::Corvel::Levels
