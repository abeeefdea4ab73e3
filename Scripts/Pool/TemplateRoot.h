#pragma once
#include <memory>
#include <string>

#include "Engine/Content/Template.h"
#include "Engine/Core/Destroy.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"

// A copy of a model template under `parent` (local placement kept), as the T on its root.
// A missing template or a root without T is a content error: logged against `asset`, no copy left.
template <class T>
T* InstantiateTemplateRoot(const std::shared_ptr<Engine::Template>& model, Engine::SceneObject* parent,
                           const Engine::Object& asset, const std::string& field) {
    Engine::SceneObject* copy = model ? model->Instantiate(parent, false) : nullptr;
    if (copy == nullptr) {
        Engine::Log::Error(asset.GetName() + " has no " + field + " template.", &asset);
        return nullptr;
    }
    T* root = copy->GetComponent<T>();
    if (root == nullptr) {
        Engine::Log::Error(asset.GetName() + ": the root of its " + field + " template has no " + field + ".", &asset);
        Engine::DestroyNow(copy);
    }
    return root;
}
