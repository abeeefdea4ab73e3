#pragma once
#include <memory>

#include "Engine/Content/Asset.h"

namespace Engine {

class Scene;
class SceneObject;

// An asset file holding an object hierarchy: {"Class": "Template", "Root": {object}} (the object
// form of HierarchyLoader). The file is read once into a dormant prototype that belongs to no
// loaded scene; each instance is an independent copy of it.
class Template : public Asset {
public:
    Template();
    ~Template() override;

    void LoadFromJson(const Json& json, LoadContext& ctx) override;

    // The prototype's root, or null when the file had none. Never activated.
    SceneObject* GetRoot() const { return root_; }

    // A new copy under `parent` (world placement kept when worldPositionStays), or a root of the
    // active scene without a parent; null when the template is empty.
    SceneObject* Instantiate(SceneObject* parent = nullptr, bool worldPositionStays = false) const;

private:
    std::unique_ptr<Scene> holder_;
    SceneObject* root_ = nullptr;
};

}  // namespace Engine
