#pragma once
#include <vector>

#include "Engine/Core/Ref.h"
#include "Kerno/BB/SceneObjectsBlackboard.h"
#include "Kerno/BB/StoredBehaviour.h"
#include "Kerno/BB/StoredComponent.h"
#include "Kerno/BB/StoredSerializedBehaviour.h"
#include "Kerno/SingletonBehaviour.h"

namespace Engine {
class Scene;
}

namespace Ombrix::Kerno::BB {

class Blackboard;

// Fills a blackboard at every level set-up. Creates itself, persistent, before the first scene
// loads; captures the active scene's stored components once, when it is created.
class BlackboardPopulator : public SingletonBehaviour<BlackboardPopulator> {
public:
    Engine::Ref<SceneObjectsBlackboard> sceneObjectsBlackboard;

    // Reset, then the scene-object map, the asset list and the captured stored components:
    // a later source wins.
    void InitializeBlackboard(Blackboard& bb);
    // Searches the scene afresh; the blackboard is not cleared.
    void PopulateBlackboardFromScene(Blackboard& bb, const Engine::Scene& scene);
    static void PopulateMonosAndComponents(Blackboard& bb, const std::vector<StoredBehaviour*>& storedBehaviours,
                                           const std::vector<StoredSerializedBehaviour*>& storedSerializedBehaviours,
                                           const std::vector<StoredComponent*>& storedComponents);

protected:
    void OnCreate() override;

private:
    template <class T>
    static std::vector<T*> Live(const std::vector<Engine::Ref<T>>& refs);

    std::vector<Engine::Ref<StoredBehaviour>> storedBehaviours;
    std::vector<Engine::Ref<StoredSerializedBehaviour>> storedSerializedBehaviours;
    std::vector<Engine::Ref<StoredComponent>> storedComponents;
};

}  // namespace Ombrix::Kerno::BB
