#pragma once
#include <memory>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Transform.h"

class ConcreteTool;
class PoolController;
class PoolObject;

// A test-scene aid: places the chosen pool model under PoolHolder so the concrete tool can be
// tried on it, and swaps it when PoolChanged() is called.
class ConcreteEditor : public Engine::Component {
public:
    Engine::Ref<Engine::Transform> PoolHolder;
    std::shared_ptr<::PoolObject> PoolObject;
    Engine::Ref<::ConcreteTool> ConcreteTool;

    void PoolChanged();
    PoolController* GetPoolController() const { return poolController.Get(); }

protected:
    void OnStart() override { PoolChanged(); }

private:
    Engine::Ref<::PoolController> poolController;
};
