#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Object.h"
#include "Engine/Core/SceneObject.h"

namespace Engine {

// A loaded scene: root objects in order. Owned by the SceneManager.
class Scene : public Object {
public:
    Scene(std::string name, std::string path, int buildIndex, bool persistent);
    ~Scene() override;

    const std::string& GetPath() const { return path_; }
    int GetBuildIndex() const { return buildIndex_; }
    bool IsPersistent() const { return persistent_; }
    bool IsLoaded() const { return loaded_; }

    std::size_t GetRootCount() const { return roots_.size(); }
    SceneObject* GetRoot(std::size_t index) const { return roots_.at(index).get(); }
    std::vector<SceneObject*> GetRootObjects() const;
    // A root object by name, or null.
    SceneObject* FindRoot(const std::string& name) const;

    // Every component of class T under the roots, inactive objects included, in hierarchy order.
    template <class T>
    std::vector<T*> FindAll() const {
        std::vector<T*> out;
        for (const auto& root : roots_) {
            auto part = root->GetComponentsInChildren<T>(true);
            out.insert(out.end(), part.begin(), part.end());
        }
        return out;
    }
    // The first component of class T on an object active in the hierarchy, or null.
    template <class T>
    T* FindFirstActive() const {
        for (const auto& root : roots_) {
            if (T* t = root->GetComponentInChildren<T>(false)) return t;
        }
        return nullptr;
    }

private:
    friend class SceneObject;
    friend class SceneManager;
    friend class Lifecycle;

    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::string path_;
    int buildIndex_;
    bool persistent_;
    bool loaded_ = true;
};

}  // namespace Engine
