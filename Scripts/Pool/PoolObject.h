#pragma once
#include <memory>

#include "Engine/Content/Template.h"
#include "Kerno/ResourceableAssets/SingleAddressResourceableSO.h"

class PoolController;
namespace Engine {
class SceneObject;
}

// The loadable pool of a level: its model template (whose root carries a PoolController).
class PoolObject : public Ombrix::Kerno::ResourceableAssets::SingleAddressResourceableSO {
public:
    std::shared_ptr<Engine::Template> PoolController;

    // A copy of the model under `parent`, local placement kept; null after an error line.
    ::PoolController* InstantiatePool(Engine::SceneObject* parent) const;
};
