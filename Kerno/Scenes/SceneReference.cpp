/*
 * Reads, writes and loads scene references. Read fills the index and enabled flag from the scene
 * list, and both load methods check those fields before passing the name to the scene loader.
 */
#include "Kerno/Scenes/SceneReference.h"

#include "Engine/Content/AssetDatabase.h"
#include "Engine/Content/FieldTraits.h"
#include "Engine/Content/SceneList.h"
#include "Engine/Core/Runtime.h"
#include "Kerno/Scenes/SceneLoadException.h"

namespace Ombrix::Kerno::Scenes {

void SceneReference::ValidateScene() const {
    // Tested first because a default reference also has index -1, and would otherwise be reported
    // as a scene with a blank name.
    if (SceneName.empty()) throw SceneLoadException("No scene specified.");
    if (sceneIndex < 0) throw SceneLoadException("Scene " + SceneName + " is not in the build settings");
    if (!sceneEnabled) throw SceneLoadException("Scene " + SceneName + " is not enabled in the build settings");
}

Engine::Scene* SceneReference::LoadScene(Engine::LoadSceneMode mode) const {
    ValidateScene();
    return Engine::Runtime::Current().GetService<Engine::SceneLoader>().LoadScene(SceneName, mode);
}

std::shared_ptr<Engine::SceneOperation> SceneReference::LoadSceneAsync(Engine::LoadSceneMode mode) const {
    // Runs before any operation exists, so a bad reference throws straight at the caller.
    ValidateScene();
    return Engine::Runtime::Current().GetService<Engine::SceneLoader>().LoadSceneAsync(SceneName, mode);
}

}  // namespace Ombrix::Kerno::Scenes

namespace Engine {

void FieldTraits<Ombrix::Kerno::Scenes::SceneReference>::Read(const Json& j, Reference& out, LoadContext& ctx, const std::string& path) {
    if (!j.is_null() && !j.is_string()) return ctx.Error(path, "expected a scene name or null");
    // Clears the old index and flag; a value of the wrong type has already returned and leaves the
    // reference untouched.
    out = Reference();
    if (j.is_null()) return;
    out.SceneName = j.get<std::string>();
    // Without an asset database the index stays -1, so ValidateScene will refuse this reference.
    if (ctx.Assets() == nullptr) return;
    const SceneList list = SceneList::Load(ctx.Assets()->ContentRoot());
    out.sceneIndex = list.IndexOf(out.SceneName);
    out.sceneEnabled = list.IsEnabled(out.sceneIndex);
}

Json FieldTraits<Ombrix::Kerno::Scenes::SceneReference>::Write(const Reference& r, const WriteContext&) {
    return r.SceneName.empty() ? Json(nullptr) : Json(r.SceneName);
}

}  // namespace Engine
