/*
 * Replaces the pool model in a scene: the old one is destroyed, a new one is created under the
 * holder, and its controller goes to the concrete tool. With no PoolObject chosen the scene is
 * left without a pool.
 */
#include "Scripts/Concrete/ConcreteEditor.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Destroy.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Scripts/Concrete/ConcreteTool.h"
#include "Scripts/Pool/PoolController.h"
#include "Scripts/Pool/PoolObject.h"

ENGINE_CONTENT_TYPE(ConcreteEditor) {
    type.Base<Engine::Component>()
        .Field("PoolHolder", &ConcreteEditor::PoolHolder)
        .Field("PoolObject", &ConcreteEditor::PoolObject)
        .Field("ConcreteTool", &ConcreteEditor::ConcreteTool);
}

void ConcreteEditor::PoolChanged() {
    // Destroyed before the new pool is created, so the two never stand in the holder together.
    if (PoolController* old = poolController.Get()) Engine::DestroyNow(old->GetSceneObject());
    poolController = nullptr;
    if (!PoolObject) return;
    Engine::Transform* holder = PoolHolder.Get();
    if (holder == nullptr) {
        Engine::Log::Error("ConcreteEditor has no PoolHolder to place the pool under.", this);
        return;
    }
    poolController = PoolObject->InstantiatePool(holder->GetSceneObject());
    if (::ConcreteTool* tool = ConcreteTool.Get(); tool != nullptr && poolController.Get() != nullptr)
        tool->SetConcreteController(poolController->ConcreteController.Get());
}
