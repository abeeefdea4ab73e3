/*
 * Registers the hint references as content fields and sends the header's show calls through one
 * null check before the base class displays the hint. It also keeps a stored mark per phase.
 */
#include "Scripts/LidoroTutorialManager.h"

#include "Corvel/Levels/LevelPhase.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Storage/StorageService.h"

ENGINE_CONTENT_TYPE(LidoroTutorialManager) {
    type.Base<Ombrix::Corvel::UI::TutorialManager>()
        .Field("ConcretePouringTutorial", &LidoroTutorialManager::ConcretePouringTutorial)
        .Field("TilingTutorial", &LidoroTutorialManager::TilingTutorial)
        .Field("GrassCuttingTutorial", &LidoroTutorialManager::GrassCuttingTutorial)
        .Field("DecorationsTutorial", &LidoroTutorialManager::DecorationsTutorial)
        .Field("ShopTutorial", &LidoroTutorialManager::ShopTutorial)
        .Field("EdgeTilingTutorial", &LidoroTutorialManager::EdgeTilingTutorial)
        .Field("DiggingTutorial", &LidoroTutorialManager::DiggingTutorial);
}

// `field` serves only the log message: an unset hint is reported by name and skipped.
void LidoroTutorialManager::Show(const Engine::Ref<Tutorial>& tutorial, const char* field, LevelPhase* phase) {
    if (!tutorial) {
        Engine::Log::Error(std::string("LidoroTutorialManager: field '") + field + "' is not set; no hint shows", this);
        return;
    }
    ShowTutorial(tutorial.Get(), phase);
}

// Tests and sets in one call: the first query for a name returns false and stores 1, so the next
// returns true whether or not a hint showed. Phases whose objects share a name share one mark.
bool LidoroTutorialManager::HasTutorialBeenShown(const LevelPhase& levelPhase) {
    Engine::KeyValueStore& store = Engine::Runtime::Current().GetService<Engine::StorageService>().Store();
    const std::string& key = levelPhase.GetSceneObject()->GetName();
    if (store.GetInt(key, 0) != 0) return true;
    store.SetInt(key, 1);
    return false;
}
