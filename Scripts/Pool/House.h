#pragma once
#include <memory>

#include "Engine/Content/Asset.h"
#include "Engine/Content/Template.h"

class HouseController;
namespace Engine {
class SceneObject;
}

// The loadable house of a level: its model template (whose root carries a HouseController).
class House : public Engine::Asset {
public:
    std::shared_ptr<Engine::Template> HouseController;

    // A copy of the model under `parent`, local placement kept; null after an error line.
    ::HouseController* InstantiateHouse(Engine::SceneObject* parent) const;
};
