/*
 * Registers the level-flow settings as a settings asset type, so that content can fill its fields.
 */
#include "Corvel/Levels/LevelFlowSettings.h"

#include "Engine/Content/TypeBuilder.h"

ENGINE_CONTENT_TYPE(Ombrix::Corvel::Levels::LevelFlowSettings) {
    using T = Ombrix::Corvel::Levels::LevelFlowSettings;
    // The run-time override is left out, so it cannot be set through these fields.
    type.Base<Ombrix::Kerno::SettingsAsset<T>>()
        .Field("levelSeries", &T::levelSeries)
        .Required()
        .Field("useScenes", &T::useScenes)
        .Field("useLevelRewards", &T::useLevelRewards)
        .Field("useSpecialLevels", &T::useSpecialLevels)
        .Field("useDesigns", &T::useDesigns)
        .Field("sendAnalyticsEvents", &T::sendAnalyticsEvents);
}
