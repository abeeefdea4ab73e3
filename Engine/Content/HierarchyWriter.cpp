/*
 * Turns a set of root objects into a JSON array in two passes over the same hierarchy. The first
 * pass gives a number to each object and writable component of all roots; the second writes them
 * and looks their numbers up. References inside component fields go through the idOf callback, so
 * a field can name an object that is written later or under another root.
 */
#include "Engine/Content/HierarchyWriter.h"

#include <unordered_map>

#include "Engine/Content/FieldTraits.h"
#include "Engine/Content/TypeRegistry.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"

namespace Engine {
namespace {

// Used by both passes: WriteObject calls ids.at for what passes here, which would throw if Number
// had filtered differently. Transforms are left out because their position, rotation and scale are
// written on the object itself.
bool Writable(const Component* c) { return dynamic_cast<const Transform*>(c) == nullptr && TypeRegistry::FindFor(*c) != nullptr; }

// Ids start at 1 and run object first, then its components, then its children: a root with one
// writable component and one child gets 1, 2 and 3.
void Number(const SceneObject& o, std::unordered_map<const Object*, long long>& ids) {
    ids.emplace(&o, static_cast<long long>(ids.size()) + 1);
    for (std::size_t i = 0; i < o.GetComponentCount(); ++i) {
        if (Writable(o.GetComponentAt(i))) ids.emplace(o.GetComponentAt(i), static_cast<long long>(ids.size()) + 1);
    }
    for (std::size_t i = 0; i < o.GetChildCount(); ++i) Number(*o.GetChild(i), ids);
}

Json WriteObject(const SceneObject& o, const std::unordered_map<const Object*, long long>& ids, const WriteContext& ctx) {
    const Transform* t = o.GetTransform();
    Json j = {{"Name", o.GetName()},
              {"Id", ids.at(&o)},
              {"Active", o.IsActiveSelf()},
              {"Tag", o.GetTag()},
              {"Layer", o.GetLayer()},
              {"Position", FieldTraits<glm::vec3>::Write(t->GetLocalPosition(), ctx)},
              {"Rotation", FieldTraits<glm::quat>::Write(t->GetLocalRotation(), ctx)},
              {"Scale", FieldTraits<glm::vec3>::Write(t->GetLocalScale(), ctx)}};
    Json components = Json::array();
    for (std::size_t i = 0; i < o.GetComponentCount(); ++i) {
        const Component* c = o.GetComponentAt(i);
        if (!Writable(c)) continue;
        Json cj = {{"Class", TypeRegistry::NameOf(*c)}, {"Id", ids.at(c)}, {"Enabled", c->IsEnabled()}};
        const Json fields = TypeRegistry::WriteFields(*c, ctx);
        for (const auto& [k, v] : fields.items()) cj[k] = v;
        components.push_back(std::move(cj));
    }
    j["Components"] = std::move(components);
    Json children = Json::array();
    for (std::size_t i = 0; i < o.GetChildCount(); ++i) children.push_back(WriteObject(*o.GetChild(i), ids, ctx));
    j["Children"] = std::move(children);
    return j;
}

}  // namespace

Json HierarchyWriter::WriteObjects(const std::vector<SceneObject*>& roots, const AssetDatabase* assets) {
    std::unordered_map<const Object*, long long> ids;
    for (const SceneObject* r : roots) Number(*r, ids);
    WriteContext ctx;
    ctx.assets = assets;
    ctx.saving = true;
    // Null and objects outside the written roots give -1.
    ctx.idOf = [&ids](const Object* o) {
        auto it = ids.find(o);
        // Transforms have no ids of their own: a transform field names its object.
        if (it == ids.end()) {
            if (const auto* t = dynamic_cast<const Transform*>(o)) it = ids.find(t->GetSceneObject());
        }
        return it == ids.end() ? -1LL : it->second;
    };
    Json out = Json::array();
    for (const SceneObject* r : roots) out.push_back(WriteObject(*r, ids, ctx));
    return out;
}

}  // namespace Engine
