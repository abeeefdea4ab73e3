#pragma once
#include <cstddef>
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

    // A house with decoration places needs this many for its decoration phase to reach confirm.
    static constexpr std::size_t kPlacesForConfirm = 8;

    // A copy of the model under `parent`, local placement kept; null after an error line.
    ::HouseController* InstantiateHouse(Engine::SceneObject* parent) const;
    std::size_t CountDecorationPlaces() const;

    void LoadFromJson(const Engine::Json& json, Engine::LoadContext& ctx) override;
};
