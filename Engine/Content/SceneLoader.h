#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Content/JsonFwd.h"
#include "Engine/Content/SceneList.h"
#include "Engine/Content/SceneOperation.h"
#include "Engine/Core/FrameSystem.h"

namespace Engine {

class LoadContext;
class AssetDatabase;
class Runtime;
class Scene;
class SceneObject;

enum class LoadSceneMode { Single, Additive };

// Loads the scenes of Content/Scenes by name: {"Objects": [root objects]} in the form of
// HierarchyLoader. Only scenes that are in the scene list and enabled there can be loaded.
//
// A load builds the whole scene with suspended roots; in Single mode it then becomes the active
// scene and every other scene but the persistent one is unloaded; roots marked "Persistent" move
// to the persistent scene; before the first scene's hooks, the runtime's startup hooks run; then
// the suspension is lifted root by root, so all creation and enabled hooks of the scene run
// before any start hook. A runtime service: Runtime::GetService<SceneLoader>().
class SceneLoader : public FrameSystem {
public:
    explicit SceneLoader(Runtime& runtime);
    ~SceneLoader() override;
    SceneLoader(const SceneLoader&) = delete;
    SceneLoader& operator=(const SceneLoader&) = delete;

    // The scene list of the asset database's content folder, read on first use.
    const SceneList& List();

    // Null, after an error line, when the scene cannot be loaded.
    Scene* LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    // Builds one root object per frame; activates in the frame the last one is built.
    std::shared_ptr<SceneOperation> LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    // Destroys one root object per frame, then removes the scene.
    std::shared_ptr<SceneOperation> UnloadSceneAsync(Scene& scene);

    // Builds a scene file into `scene` without running any hook (roots stay suspended); for the
    // content check. Returns false when the file could not be read at all.
    static bool BuildInto(const std::filesystem::path& contentRoot, const std::string& name, Scene& scene, AssetDatabase* assets);

    void RunStage(FrameStage stage) override;

private:
    struct Pending;
    bool Prepare(const std::string& name, Pending& pending);
    void BuildNext(Pending& pending);
    void Activate(Pending& pending);

    Runtime& runtime_;
    std::optional<SceneList> list_;
    std::filesystem::path listRoot_;
    std::vector<std::unique_ptr<Pending>> loads_;
    struct Unload {
        std::shared_ptr<SceneOperation> op;
        Ref<Scene> scene;
        std::size_t total;
    };
    std::vector<Unload> unloads_;
};

}  // namespace Engine
