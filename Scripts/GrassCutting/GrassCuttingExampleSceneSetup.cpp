/*
 * Gets the mowing tool ready without GrassCuttingPhase, by searching the object's own scene for a
 * lawn and a tool.
 */
#include "Scripts/GrassCutting/GrassCuttingExampleSceneSetup.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Scripts/GrassCutting/Grass.h"
#include "Scripts/GrassCutting/GrassTool.h"

ENGINE_CONTENT_TYPE(GrassCuttingExampleSceneSetup) { type.Base<Engine::Component>(); }

namespace {

// Goes through the root objects in order and returns the first match. A null scene gives null as
// well, so OnStart reports it like a missing object.
template <class T>
T* FindInScene(const Engine::Scene* scene) {
    if (scene == nullptr) return nullptr;
    for (const Engine::SceneObject* root : scene->GetRootObjects()) {
        if (T* found = root->GetComponentInChildren<T>(true)) return found;
    }
    return nullptr;
}

}  // namespace

void GrassCuttingExampleSceneSetup::OnStart() {
    const Engine::Scene* scene = GetSceneObject()->GetScene();
    Grass* grass = FindInScene<Grass>(scene);
    GrassTool* tool = FindInScene<GrassTool>(scene);
    if (grass == nullptr || tool == nullptr) {
        Engine::Log::Error("GrassCuttingExampleSceneSetup found no Grass or no GrassTool in its scene.", this);
        return;
    }
    // The same order as in GrassCuttingPhase::OnEnter: reset first, then hand over the lawn.
    tool->Reset();
    tool->SetGrass(grass);
}
