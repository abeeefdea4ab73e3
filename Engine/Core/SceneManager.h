#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Scene.h"

namespace Engine {

// The loaded scenes: several at once, one active, and a persistent scene for objects that
// survive scene changes (created on first use). Reading scene files is the content layer's job;
// it builds scenes through this class.
class SceneManager {
public:
    SceneManager();
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // A new empty scene, loaded, after the others. It does not become active.
    Scene& CreateScene(std::string name, std::string path = {}, int buildIndex = -1);
    Scene& GetActiveScene() const;
    // Logs an error and changes nothing when the scene is not loaded here.
    void SetActiveScene(Scene& scene);
    Scene& GetPersistentScene();
    bool HasPersistentScene() const { return persistent_ != nullptr; }

    // Destroys every object of the scene at once (with their hooks) and removes it. The
    // persistent scene cannot be unloaded. When the active scene goes, the first other loaded
    // scene becomes active (a fresh empty one if none is left).
    void UnloadNow(Scene& scene);
    // Unloads every scene but the persistent one.
    void UnloadAllButPersistent();
    void UnloadEverything();

    // Loaded scenes in load order, the persistent scene last.
    std::vector<Scene*> GetLoadedScenes() const;
    Scene* FindByName(const std::string& name) const;
    Scene* FindByPath(const std::string& path) const;

    // First component of class T on an active object in any loaded scene.
    template <class T>
    T* FindFirst() const {
        for (Scene* s : GetLoadedScenes()) {
            if (T* t = s->FindFirstActive<T>()) return t;
        }
        return nullptr;
    }

private:
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> persistent_;
    Scene* active_ = nullptr;
};

}  // namespace Engine
