#pragma once
#include <memory>

#include "Engine/Content/Asset.h"
#include "Engine/Content/Template.h"

class PoolController;
namespace Engine {
class SceneObject;
}

// The loadable pool of a level: its model template (whose root carries a PoolController).
class PoolObject : public Engine::Asset {
public:
    std::shared_ptr<Engine::Template> PoolController;

    // A copy of the model under `parent`, local placement kept; null after an error line.
    ::PoolController* InstantiatePool(Engine::SceneObject* parent) const;
};
