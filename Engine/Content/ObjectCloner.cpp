/*
 * Copies a hierarchy in two passes. CopyShape first builds the objects and empty components and
 * records which copy stands for which original; only then are component fields copied, with
 * references translated through that record. The root stays suspended until fields, placement and
 * parent are set.
 */
#include "Engine/Content/ObjectCloner.h"

#include <memory>
#include <unordered_map>
#include <vector>

#include "Engine/Content/TypeRegistry.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"

namespace Engine {
namespace {

struct CloneState {
    // Original to copy, for objects, transforms and components alike.
    std::unordered_map<Object*, Object*> map;
    std::vector<std::pair<Component*, const Component*>> components;
};

void CopyShape(SceneObject& copy, const SceneObject& original, CloneState& state) {
    auto* src = const_cast<SceneObject*>(&original);
    state.map[src] = &copy;
    // Mapped here because the component loop below skips transforms; without it, a field that
    // refers to a transform would keep pointing to the original's.
    state.map[src->GetTransform()] = copy.GetTransform();
    copy.SetTag(original.GetTag());
    copy.SetLayer(original.GetLayer());
    copy.SetActive(original.IsActiveSelf());
    Transform* t = copy.GetTransform();
    t->SetLocalPosition(original.GetTransform()->GetLocalPosition());
    t->SetLocalRotation(original.GetTransform()->GetLocalRotation());
    t->SetLocalScale(original.GetTransform()->GetLocalScale());
    for (std::size_t i = 0; i < original.GetComponentCount(); ++i) {
        Component* c = original.GetComponentAt(i);
        if (dynamic_cast<Transform*>(c) != nullptr) continue;
        const TypeInfo* type = TypeRegistry::FindFor(*c);
        std::unique_ptr<Object> made = (type && type->factory) ? type->factory() : nullptr;
        // Covers a missing type, a type without a factory and a factory result that is no
        // component.
        if (!dynamic_cast<Component*>(made.get())) {
            Log::Warning("A component of '" + original.GetName() + "' has no registered class and is not copied", &original);
            continue;
        }
        std::unique_ptr<Component> component(static_cast<Component*>(made.release()));
        component->SetEnabled(c->IsEnabled());
        component->SetName(c->GetName());
        Component* raw = copy.AttachComponent(std::move(component));
        state.map[c] = raw;
        // Fields wait until the map is complete, since one may refer to a component of a child not
        // copied yet.
        state.components.emplace_back(raw, c);
    }
    for (std::size_t i = 0; i < original.GetChildCount(); ++i) {
        const SceneObject* child = original.GetChild(i);
        CopyShape(*SceneObject::Create(child->GetName(), &copy), *child, state);
    }
}

}  // namespace

SceneObject* ObjectCloner::Instantiate(const SceneObject& original, SceneObject* parent, bool worldPositionStays, Scene* scene) {
    Scene& target = parent ? *parent->GetScene() : (scene ? *scene : Runtime::Current().GetScenes().GetActiveScene());
    SceneObject* root = SceneObject::Create(original.GetName(), target);
    root->SetActivationSuspended(true);
    CloneState state;
    CopyShape(*root, original, state);
    // An object not in the map is returned unchanged, which keeps references out of the hierarchy.
    const CopyContext ctx{[&state](Object* o) {
        auto it = state.map.find(o);
        return it == state.map.end() ? o : it->second;
    }};
    for (auto& [copy, source] : state.components) TypeRegistry::CopyFields(*copy, *source, ctx);
    // The root has no parent yet, so its world scale can be set as its local one: an original of
    // scale 2 under a parent of scale 3 gets 6.
    if (worldPositionStays) {
        root->GetTransform()->SetPosition(original.GetTransform()->GetPosition());
        root->GetTransform()->SetRotation(original.GetTransform()->GetRotation());
        root->GetTransform()->SetLocalScale(original.GetTransform()->GetLossyScale());
    }
    // Parented only after CopyShape, so cloning an object under itself does not make the walk meet
    // its own copy.
    if (parent != nullptr) root->SetParent(parent, worldPositionStays);
    root->SetActivationSuspended(false);
    return root;
}

}  // namespace Engine
