/*
 * Builds the id text of a level and registers the fields that level assets fill.
 */
#include "Corvel/Levels/Level.h"

#include "Engine/Content/TypeBuilder.h"

namespace Ombrix::Corvel::Levels {

// Index 4 gives "Level_4", and with SpecialType "Gold" a special play gives "Level_4_Gold". The
// index is used as passed, counted from zero.
std::string Level::GetLevelId(int globalLevelIndex, bool isSpecial) const {
    return "Level_" + std::to_string(globalLevelIndex) + (isSpecial ? "_" + SpecialType : std::string());
}

}  // namespace Ombrix::Corvel::Levels

ENGINE_CONTENT_TYPE(Ombrix::Corvel::Levels::Level) {
    using T = Ombrix::Corvel::Levels::Level;
    type.Base<Engine::Asset>()
        .Abstract()
        .Field("LevelReward", &T::LevelReward)
        .Field("HasRvReward", &T::HasRvReward)
        .Field("LevelScene", &T::LevelScene)
        .Field("SpecialAfterLevel", &T::SpecialAfterLevel)
        .Field("SpecialType", &T::SpecialType)
        .Field("Designs", &T::Designs);
}
