/*
 * Holds a scene's identity and its owned root objects in order; lookups hand out non-owning
 * pointers that last only as long as the object, and FindRoot takes the first of equal names.
 */
#include "Engine/Core/Scene.h"

namespace Engine {

Scene::Scene(std::string name, std::string path, int buildIndex, bool persistent)
    : Object(std::move(name)), path_(std::move(path)), buildIndex_(buildIndex), persistent_(persistent) {}

Scene::~Scene() = default;

std::vector<SceneObject*> Scene::GetRootObjects() const {
    std::vector<SceneObject*> out;
    out.reserve(roots_.size());
    for (const auto& r : roots_) out.push_back(r.get());
    return out;
}

SceneObject* Scene::FindRoot(const std::string& name) const {
    for (const auto& r : roots_) {
        if (r->GetName() == name) return r.get();
    }
    return nullptr;
}

}  // namespace Engine
