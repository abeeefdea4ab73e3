#pragma once
#include <memory>

#include "Engine/Content/Template.h"
#include "Kerno/ResourceableAssets/SingleAddressResourceableSO.h"

class HouseController;
namespace Engine {
class SceneObject;
}

// The loadable house of a level: its model template (whose root carries a HouseController).
class House : public Ombrix::Kerno::ResourceableAssets::SingleAddressResourceableSO {
public:
    std::shared_ptr<Engine::Template> HouseController;

    // A copy of the model under `parent`, local placement kept; null after an error line.
    ::HouseController* InstantiateHouse(Engine::SceneObject* parent) const;
};
