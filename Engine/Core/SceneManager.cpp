/*
 * Owns the loaded scenes and keeps one of them active until UnloadEverything empties the manager.
 * Unloading destroys the root objects first and removes the scene afterwards, so their hooks still
 * find it alive; UnloadNow then picks a new active scene if needed. The persistent scene is kept
 * outside the list, so it cannot be made active and the other unload calls leave it in place.
 */
#include "Engine/Core/SceneManager.h"

#include <algorithm>

#include "Engine/Core/Destroy.h"
#include "Engine/Core/Log.h"

namespace Engine {

SceneManager::SceneManager() { active_ = &CreateScene("Untitled"); }

SceneManager::~SceneManager() { UnloadEverything(); }

Scene& SceneManager::CreateScene(std::string name, std::string path, int buildIndex) {
    scenes_.push_back(std::make_unique<Scene>(std::move(name), std::move(path), buildIndex, false));
    return *scenes_.back();
}

Scene& SceneManager::GetActiveScene() const { return *active_; }

void SceneManager::SetActiveScene(Scene& scene) {
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == &scene; });
    if (it == scenes_.end()) {
        Log::Error("Cannot make scene '" + scene.GetName() + "' active: it is not loaded");
        return;
    }
    active_ = &scene;
}

Scene& SceneManager::GetPersistentScene() {
    if (!persistent_) persistent_ = std::make_unique<Scene>("Persistent", "", -1, true);
    return *persistent_;
}

namespace {
// Hooks may create objects while a scene is torn down; they go too, within reason.
void DestroyAllRoots(Scene& scene) {
    // Each round destroys a snapshot of the roots, and the next catches what hooks added. The
    // limit of 64 rounds ends the loop if hooks keep creating roots.
    for (int guard = 0; guard < 64 && scene.GetRootCount() > 0; ++guard) {
        auto roots = scene.GetRootObjects();
        std::vector<Ref<SceneObject>> refs(roots.begin(), roots.end());
        for (auto& r : refs) {
            if (SceneObject* o = r.Get()) DestroyNow(o);
        }
    }
}
}  // namespace

void SceneManager::UnloadNow(Scene& scene) {
    if (&scene == persistent_.get()) {
        Log::Error("The persistent scene cannot be unloaded");
        return;
    }
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == &scene; });
    if (it == scenes_.end()) return;
    DestroyAllRoots(scene);
    scene.loaded_ = false;
    // Searched again because hooks may have created scenes, and a growing vector invalidates the
    // first iterator.
    it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == &scene; });
    // Moved out so the scene survives the erase and is freed only after the active pointer has
    // left it.
    std::unique_ptr<Scene> gone = std::move(*it);
    scenes_.erase(it);
    if (active_ == gone.get()) {
        if (scenes_.empty()) CreateScene("Untitled");
        active_ = scenes_.front().get();
    }
}

void SceneManager::UnloadAllButPersistent() {
    // UnloadNow edits the scene list, so the loop walks a snapshot. The empty scene made when the
    // last one goes is not in it and therefore stays.
    std::vector<Ref<Scene>> refs;
    for (auto& s : scenes_) refs.emplace_back(s.get());
    for (auto& r : refs) {
        if (Scene* s = r.Get()) UnloadNow(*s);
    }
}

void SceneManager::UnloadEverything() {
    while (!scenes_.empty()) {
        Scene* s = scenes_.back().get();
        active_ = s;  // objects made by teardown hooks land here and go with it
        DestroyAllRoots(*s);
        s->loaded_ = false;
        scenes_.pop_back();
    }
    // GetActiveScene must not be called from here on unless SetActiveScene has named a new scene.
    active_ = nullptr;
    if (persistent_) {
        DestroyAllRoots(*persistent_);
        persistent_.reset();
    }
}

std::vector<Scene*> SceneManager::GetLoadedScenes() const {
    std::vector<Scene*> out;
    for (const auto& s : scenes_) out.push_back(s.get());
    if (persistent_) out.push_back(persistent_.get());
    return out;
}

Scene* SceneManager::FindByName(const std::string& name) const {
    for (Scene* s : GetLoadedScenes()) {
        if (s->GetName() == name) return s;
    }
    return nullptr;
}

Scene* SceneManager::FindByPath(const std::string& path) const {
    for (Scene* s : GetLoadedScenes()) {
        if (s->GetPath() == path) return s;
    }
    return nullptr;
}

}  // namespace Engine
