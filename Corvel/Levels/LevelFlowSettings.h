#pragma once
#include <memory>

#include "Corvel/Levels/LevelSeries.h"
#include "Kerno/SettingsAsset.h"

namespace Ombrix::Corvel::Levels {

// The global level-flow settings: which series the game plays and whether analytics are sent.
class LevelFlowSettings : public Kerno::SettingsAsset<LevelFlowSettings> {
public:
    // The override when it is set, otherwise the configured series.
    LevelSeries* GetLevelSeries() const { return overridenLevelSeries ? overridenLevelSeries.get() : levelSeries.get(); }
    bool UseScenes() const { return useScenes; }
    bool UseLevelRewards() const { return useLevelRewards; }
    bool UseSpecialLevels() const { return useSpecialLevels; }
    bool UseDesigns() const { return useDesigns; }
    bool SendAnalyticsEvents() const { return sendAnalyticsEvents; }
    void OverrideLevelSeries(std::shared_ptr<LevelSeries> series) { overridenLevelSeries = std::move(series); }

    std::shared_ptr<LevelSeries> levelSeries;
    bool useScenes = false;
    bool useLevelRewards = false;
    bool useSpecialLevels = false;
    bool useDesigns = false;
    bool sendAnalyticsEvents = false;
    // Run time only.
    std::shared_ptr<LevelSeries> overridenLevelSeries;
};

}  // namespace Ombrix::Corvel::Levels
