#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Corvel/Inventory/DisplayableInventoryItem.h"
#include "Corvel/Levels/Design.h"
#include "Engine/Content/Asset.h"
#include "Engine/Core/Scene.h"  // SceneReference.h needs the complete scene class
#include "Kerno/Scenes/SceneReference.h"

namespace Ombrix::Corvel::Levels {

// One job of the game. Level assets live under "Data/Levels"; the game derives its own class.
class Level : public Engine::Asset {
public:
    // Unlocked by the level-based upgrade strategy; may be empty.
    std::shared_ptr<Inventory::DisplayableInventoryItem> LevelReward;
    bool HasRvReward = false;
    // The additive scene of this level.
    Kerno::Scenes::SceneReference LevelScene;
    // After this level the same level may be offered again as a special level.
    bool SpecialAfterLevel = false;
    // Required when SpecialAfterLevel is set.
    std::string SpecialType;
    std::vector<std::shared_ptr<Design>> Designs;

    // "Level_<index>", with "_<SpecialType>" after it for a special play.
    virtual std::string GetLevelId(int globalLevelIndex, bool isSpecial) const;
};

}  // namespace Ombrix::Corvel::Levels
