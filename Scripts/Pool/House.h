#pragma once
#include <memory>
#include <vector>

#include "Engine/Content/Template.h"
#include "Kerno/ResourceableAssets/SingleAddressResourceableSO.h"
#include "Scripts/Decoration/DecorationCategoryPositions.h"

class HouseController;
namespace Engine {
class SceneObject;
}

// The loadable house of a level: its model template (whose root carries a HouseController).
class House : public Ombrix::Kerno::ResourceableAssets::SingleAddressResourceableSO {
public:
    std::shared_ptr<Engine::Template> HouseController;
    // Per decoration category, where its decorations may stand (in the decorations
    // controller's space).
    std::vector<::DecorationCategoryPositions> DecorationCategoryPositions;

    // A copy of the model under `parent`, local placement kept; null after an error line.
    ::HouseController* InstantiateHouse(Engine::SceneObject* parent) const;
};
