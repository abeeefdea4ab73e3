/*
 * Walks the level series from its start and collects the rewards found before the given index.
 * Without a series it logs an error and returns an empty list.
 */
#include "Scripts/LevelBasedInventoryUpgradeStrategy.h"

#include <algorithm>

#include "Corvel/Levels/LevelFlowSettings.h"
#include "Engine/Core/Log.h"

std::vector<std::shared_ptr<Ombrix::Corvel::Inventory::IInventoryItem>> LevelBasedInventoryUpgradeStrategy::GetItemsToUnlockOnUpdate(
    int lastCompletedLevelIndex) {
    using Ombrix::Corvel::Levels::LevelFlowSettings;
    std::vector<std::shared_ptr<Ombrix::Corvel::Inventory::IInventoryItem>> items;
    const LevelFlowSettings* settings = LevelFlowSettings::GlobalInstance();
    const auto* series = settings ? settings->GetLevelSeries() : nullptr;
    if (series == nullptr) {
        Engine::Log::Error("No level series set in Level Flow Settings. Bailing on inventory upgrade.");
        return items;
    }
    const auto& levels = series->GetLevels();
    // The index itself is left out: with 10 levels and index 3, levels 0, 1 and 2 count. Zero or
    // less gives nothing, and an index past the end stops at the last level.
    const int bound = std::min(static_cast<int>(levels.size()), lastCompletedLevelIndex);
    for (int i = 0; i < bound; ++i) {
        const auto& level = levels[static_cast<std::size_t>(i)];  // null when its file did not load
        if (level && level->LevelReward) items.push_back(level->LevelReward);
    }
    return items;
}
