/*
 * Brings a level's scene in additively when the phase is entered, hands it to the blackboard
 * populator and then completes the phase; a level reset unloads a scene again. OnEnter waits frame
 * by frame for the load, so the scene's components are on the blackboard before
 * CompleteOnceEntered is started and the flow can move on. Without a usable level on the
 * blackboard OnEnter logs an error and returns early, so this phase does not complete itself and
 * the flow stops here.
 */
#include "Corvel/Levels/LevelSceneLoadPhase.h"

#include <memory>
#include <vector>

#include "Corvel/Levels/ILevelController.h"
#include "Corvel/Levels/Level.h"
#include "Engine/Content/SceneLoader.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Routines/Awaitables.h"
#include "Kerno/BB/Blackboard.h"
#include "Kerno/BB/BlackboardPopulator.h"

ENGINE_CONTENT_TYPE(Ombrix::Corvel::Levels::LevelSceneLoadPhase) { type.Base<Ombrix::Corvel::Levels::LevelPhase>(); }

namespace Ombrix::Corvel::Levels {

void LevelSceneLoadPhase::OnLevelReset() {
    Engine::Runtime& runtime = Engine::Runtime::Current();
    std::vector<Engine::Scene*> scenes;
    for (Engine::Scene* scene : runtime.GetScenes().GetLoadedScenes()) {
        if (!scene->IsPersistent()) scenes.push_back(scene);
    }
    // Only the main scene: nothing of a level to unload.
    if (scenes.size() <= 1) return;
    // Takes the last non-persistent scene as the level's own, which relies on the main scene
    // standing earlier in the list. The unload is started here but not waited for.
    runtime.GetService<Engine::SceneLoader>().UnloadSceneAsync(*scenes.back());
}

Engine::Routine LevelSceneLoadPhase::OnEnter() {
    Kerno::BB::Blackboard* bb = GetBB();
    const Level* level = bb ? bb->Get<Level>() : nullptr;
    if (level == nullptr || level->LevelScene.SceneName.empty()) {
        Engine::Log::Error("Level scene for level " + (level ? level->GetName() : std::string()) +
                               " is null. Stopping flow control.",
                           this);
        co_return;
    }
    std::shared_ptr<Engine::SceneOperation> load = level->LevelScene.LoadSceneAsync(Engine::LoadSceneMode::Additive);
    while (!load->IsDone()) co_await Engine::NextFrame{};
    // The operation's own scene: a scene of the same name may still be unloading.
    Engine::Scene* scene = load->GetScene();
    if (scene == nullptr) scene = Engine::Runtime::Current().GetScenes().FindByName(level->LevelScene.SceneName);
    if (scene != nullptr) {
        if (Kerno::BB::BlackboardPopulator* populator = Kerno::BB::BlackboardPopulator::Instance()) {
            populator->PopulateBlackboardFromScene(*bb, *scene);
        }
    }
    // Started rather than awaited, so OnEnter can end while the other routine is still waiting.
    StartRoutine(CompleteOnceEntered());
}

Engine::Routine LevelSceneLoadPhase::OnExit() { co_return; }

Engine::Routine LevelSceneLoadPhase::CompleteOnceEntered() {
    co_await Engine::WaitUntil{[this] { return GetHasEnteredPhase(); }};
    // An auto-completing phase may already have moved on.
    if (GetLvlC() != nullptr && GetLvlC()->GetCurrentPhase() == this) CompletePhase();
}

}  // namespace Ombrix::Corvel::Levels
