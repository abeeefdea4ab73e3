/*
 * Builds one object hierarchy from JSON inside a scene the template owns, then hands its root to
 * ObjectCloner for each instance. Until LoadFromJson has set that root, Instantiate gives null.
 */
#include "Engine/Content/Template.h"

#include "Engine/Content/HierarchyLoader.h"
#include "Engine/Content/LoadContext.h"
#include "Engine/Content/ObjectCloner.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Scene.h"

ENGINE_CONTENT_TYPE(Engine::Template) { type.Base<Engine::Asset>(); }

namespace Engine {

Template::Template() : holder_(std::make_unique<Scene>("[Template]", "", -1, false)) {}
Template::~Template() = default;

void Template::LoadFromJson(const Json& json, LoadContext& ctx) {
    for (const auto& [key, value] : json.items()) {
        if (key != "Class" && key != "Root") ctx.Error(key, "unknown field of Template");
    }
    if (!json.contains("Root")) {
        ctx.Error("Root", "missing: a template holds one root object");
        return;
    }
    holder_->SetName(GetName());
    root_ = HierarchyLoader::BuildRoot(json["Root"], *holder_, ctx, "Root");
    // Comes after BuildRoot so that references can be matched against the finished tree, whatever
    // order its objects stand in.
    ctx.ResolveReferences();
}

SceneObject* Template::Instantiate(SceneObject* parent, bool worldPositionStays) const {
    if (root_ == nullptr) return nullptr;
    return ObjectCloner::Instantiate(*root_, parent, worldPositionStays);
}

}  // namespace Engine
