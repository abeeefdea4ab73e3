/*
 * Turns a JSON tree of scene objects into live ones inside a Scene. BuildRoots calls BuildRoot for
 * each array element, which creates the object, suspends its activation and passes it to Fill;
 * Fill sets the object's own properties, attaches components and calls itself for children. Errors
 * go to ctx with their path and loading carries on where it can, so one run can report many
 * problems. References and component checks are left as deferred work in ctx, which the objects
 * must outlive.
 */
#include "Engine/Content/HierarchyLoader.h"

#include <algorithm>
#include <array>
#include <memory>

#include "Engine/Content/FieldTraits.h"
#include "Engine/Content/LoadContext.h"
#include "Engine/Content/TypeRegistry.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"

namespace Engine {
namespace {

// Used to report unknown keys, not to read them: a key newly read in Fill has to be added here as
// well, or content using it is reported as wrong.
constexpr std::array kObjectKeys = {"Name", "Id", "Active", "Tag", "Layer", "Position", "Rotation", "Scale", "Components", "Children"};

// A missing key leaves value as it was, so callers load it with the default beforehand.
template <class V>
void ReadKey(const Json& object, const char* key, V& value, LoadContext& ctx, const std::string& path) {
    if (object.contains(key)) FieldTraits<V>::Read(object[key], value, ctx, LoadContext::Join(path, key));
}

}  // namespace

std::vector<HierarchyLoader::Root> HierarchyLoader::BuildRoots(const Json& objects, Scene& scene, LoadContext& ctx,
                                                               const std::string& path) {
    std::vector<Root> roots;
    if (!objects.is_array()) {
        ctx.Error(path, "expected a list of objects");
        return roots;
    }
    for (std::size_t i = 0; i < objects.size(); ++i) {
        // Declared inside the loop so that one root's flag does not carry over to the next.
        bool persistent = false;
        // An element that is not an object gives null and is skipped, so the result can be shorter
        // than the array and its indices need not match.
        if (SceneObject* root = BuildRoot(objects[i], scene, ctx, LoadContext::Index(path, i), &persistent)) {
            roots.push_back({root, persistent});
        }
    }
    return roots;
}

SceneObject* HierarchyLoader::BuildRoot(const Json& object, Scene& scene, LoadContext& ctx, const std::string& path,
                                        bool* persistent) {
    if (!object.is_object()) {
        ctx.Error(path, "expected an object");
        return nullptr;
    }
    // The name is read ahead of Fill because Create needs it. Other mistakes in the object still
    // give a root; null is returned only when the JSON is not an object.
    std::string name = "Scene Object";
    ReadKey(object, "Name", name, ctx, path);
    SceneObject* root = SceneObject::Create(name, scene);
    // Has to come before Fill, which activates the object and attaches components. The root is
    // returned still suspended.
    root->SetActivationSuspended(true);
    Fill(*root, object, ctx, path, true, persistent);
    return root;
}

void HierarchyLoader::Fill(SceneObject& target, const Json& object, LoadContext& ctx, const std::string& path, bool isRoot,
                           bool* persistent) {
    for (const auto& [key, value] : object.items()) {
        // "Persistent" is accepted just for a root whose caller asked for the flag; on a child, or
        // with a null pointer, it is reported as unknown. An unknown key does not stop the rest
        // from loading.
        const bool known = std::find(kObjectKeys.begin(), kObjectKeys.end(), key) != kObjectKeys.end() ||
                           (isRoot && persistent != nullptr && key == "Persistent");
        if (!known) ctx.Error(LoadContext::Join(path, key), "unknown field of a scene object");
    }
    if (object.contains("Id")) {
        long long id = 0;
        ReadKey(object, "Id", id, ctx, path);
        // Registering ties the id to this object, so that references read anywhere in the same
        // context can be resolved to it later.
        ctx.RegisterId(id, &target, LoadContext::Join(path, "Id"));
    }
    bool active = true;
    ReadKey(object, "Active", active, ctx, path);
    target.SetActive(active);
    // Starts from the object's current tag, so content without "Tag" writes the same value back.
    std::string tag = target.GetTag();
    ReadKey(object, "Tag", tag, ctx, path);
    target.SetTag(tag);
    int layer = 0;
    ReadKey(object, "Layer", layer, ctx, path);
    // The value is checked before SetLayer; a layer outside the range is reported and the object
    // keeps the one it has.
    if (layer < 0 || layer >= SceneObject::kLayerCount) {
        ctx.Error(LoadContext::Join(path, "Layer"), "layer " + std::to_string(layer) + " is outside 0-31");
    } else {
        target.SetLayer(layer);
    }
    Transform* t = target.GetTransform();
    // The current local values serve as defaults, so content may give any subset of the three.
    // With "Position" alone, rotation and scale are written back unchanged.
    glm::vec3 position = t->GetLocalPosition(), scale = t->GetLocalScale();
    glm::quat rotation = t->GetLocalRotation();
    ReadKey(object, "Position", position, ctx, path);
    ReadKey(object, "Rotation", rotation, ctx, path);
    ReadKey(object, "Scale", scale, ctx, path);
    t->SetLocalPosition(position);
    t->SetLocalRotation(rotation);
    t->SetLocalScale(scale);
    if (persistent != nullptr) ReadKey(object, "Persistent", *persistent, ctx, path);

    if (object.contains("Components")) {
        const Json& components = object["Components"];
        const std::string p = LoadContext::Join(path, "Components");
        if (!components.is_array()) {
            ctx.Error(p, "expected a list of components");
        } else {
            // Components are attached in list order, and before any child is created.
            for (std::size_t i = 0; i < components.size(); ++i) AddComponent(target, components[i], ctx, LoadContext::Index(p, i));
        }
    }
    if (object.contains("Children")) {
        const Json& children = object["Children"];
        const std::string p = LoadContext::Join(path, "Children");
        if (!children.is_array()) {
            ctx.Error(p, "expected a list of objects");
            return;
        }
        for (std::size_t i = 0; i < children.size(); ++i) {
            const std::string cp = LoadContext::Index(p, i);
            if (!children[i].is_object()) {
                ctx.Error(cp, "expected an object");
                continue;
            }
            std::string name = "Scene Object";
            ReadKey(children[i], "Name", name, ctx, cp);
            // The child is created under target, so it belongs to the root whose activation is
            // suspended. A child that is not an object is skipped and its siblings still load.
            Fill(*SceneObject::Create(name, &target), children[i], ctx, cp, false, nullptr);
        }
    }
}

void HierarchyLoader::AddComponent(SceneObject& target, const Json& component, LoadContext& ctx, const std::string& path) {
    if (!component.is_object() || !component.contains("Class") || !component["Class"].is_string()) {
        ctx.Error(path, "expected a component naming its \"Class\"");
        return;
    }
    const std::string className = component["Class"].get<std::string>();
    const TypeInfo* type = TypeRegistry::Find(className);
    if (type == nullptr) {
        ctx.Error(LoadContext::Join(path, "Class"), "unknown class '" + className + "'");
        return;
    }
    std::unique_ptr<Object> object = TypeRegistry::Create(className);
    // Create can return null, and dynamic_cast of null is null, so this one test covers both a
    // class that cannot be created and one that is not a component.
    if (!dynamic_cast<Component*>(object.get())) {
        ctx.Error(LoadContext::Join(path, "Class"), "'" + className + "' is not a component class that data can create");
        return;
    }
    std::unique_ptr<Component> c(static_cast<Component*>(object.release()));
    // Ownership passes to target at AttachComponent, so later steps go through this plain pointer.
    Component* raw = c.get();
    bool enabled = true;
    ReadKey(component, "Enabled", enabled, ctx, path);
    // Set before attaching, so the component joins the object with its enabled state already
    // decided.
    raw->SetEnabled(enabled);
    target.AttachComponent(std::move(c));
    if (component.contains("Id")) {
        long long id = 0;
        ReadKey(component, "Id", id, ctx, path);
        ctx.RegisterId(id, raw, LoadContext::Join(path, "Id"));
    }
    // The listed keys have been dealt with above and are not fields of the component.
    TypeRegistry::LoadFields(*raw, component, ctx, path, {"Class", "Id", "Enabled"});
    // Runs later, so the lambda copies the path and the pointer; the component must still exist by
    // then. Waiting lets CheckContent see more than the fields loaded so far.
    ctx.DeferCheck([raw, path](LoadContext& c) { raw->CheckContent(c, path); });
}

}  // namespace Engine
