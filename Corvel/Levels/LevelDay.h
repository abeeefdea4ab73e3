#pragma once
#include <memory>
#include <vector>

#include "Corvel/Levels/Level.h"

namespace Ombrix::Corvel::Levels {

// One day of a series: its levels in order.
struct LevelDay {
    // The day does not count in the day number shown to the player.
    bool DontShowDayUI = false;
    std::vector<std::shared_ptr<Level>> Levels;

    bool IsLevelFirst(const Level* level) const { return !Levels.empty() && Levels.front().get() == level; }
    bool IsLevelLast(const Level* level) const { return !Levels.empty() && Levels.back().get() == level; }
};

}  // namespace Ombrix::Corvel::Levels
