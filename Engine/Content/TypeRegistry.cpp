/*
 * Keeps the table of described classes and uses their field lists to load, copy and write objects.
 * Declare fills the table during static initialisation; afterwards an object's dynamic type leads
 * to its TypeInfo, the base links give the chain of classes, and AllFields flattens that chain
 * into pairs of owner and field. The object functions turn the object into the owner's subobject
 * before calling a field's callbacks, while the record functions pass the given pointer straight
 * on and use one class's list only. Content mistakes go to the LoadContext, programming mistakes
 * throw.
 */
#include "Engine/Content/TypeRegistry.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

#include "Engine/Content/Json.h"
#include "Engine/Content/LoadContext.h"

namespace Engine {
namespace {

// `all` owns each TypeInfo and the maps only point to it. Holding them by unique_ptr keeps their
// addresses fixed as the vector grows, which the maps and the references handed out by Declare
// rely on.
struct Tables {
    std::vector<std::unique_ptr<TypeInfo>> all;
    std::unordered_map<std::string, TypeInfo*> byName;
    std::unordered_map<std::type_index, TypeInfo*> byType;
};

// Built on the first call, so classes may register from static initialisers in any source file,
// whichever runs first.
Tables& Registry() {
    static Tables tables;
    return tables;
}

// The chain from the root base down to `type`.
std::vector<const TypeInfo*> Chain(const TypeInfo& type) {
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* t = &type; t != nullptr; t = TypeRegistry::BaseOf(*t)) chain.push_back(t);
    std::reverse(chain.begin(), chain.end());
    return chain;
}

}  // namespace

TypeInfo& TypeRegistry::Declare(std::type_index type, std::string name) {
    Tables& r = Registry();
    // Both checks run before anything is stored, so a refused registration leaves the tables as
    // they were.
    if (r.byType.count(type) != 0) throw std::logic_error("class '" + name + "' is registered twice");
    if (r.byName.count(name) != 0) throw std::logic_error("two classes are registered as '" + name + "'");
    auto info = std::make_unique<TypeInfo>();
    info->name = std::move(name);
    info->type = type;
    TypeInfo* raw = info.get();
    r.all.push_back(std::move(info));
    r.byName[raw->name] = raw;
    r.byType.emplace(type, raw);
    return *raw;
}

const TypeInfo* TypeRegistry::Find(const std::string& name) {
    auto& m = Registry().byName;
    auto it = m.find(name);
    return it == m.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
    auto& m = Registry().byType;
    auto it = m.find(type);
    return it == m.end() ? nullptr : it->second;
}

// Matches the object's exact dynamic type and does not search upwards, so an unregistered subclass
// of a registered class gives null.
const TypeInfo* TypeRegistry::FindFor(const Object& object) { return Find(std::type_index(typeid(object))); }

// The base is stored as a type and looked up on each call, so it may be registered later than its
// subclass; a base that is not registered ends the chain.
const TypeInfo* TypeRegistry::BaseOf(const TypeInfo& type) { return type.base ? Find(*type.base) : nullptr; }

// Starts at the type itself, so a class counts as its own subclass. Comparing addresses is enough
// because Declare allows one entry per class.
bool TypeRegistry::IsSubclassOf(const TypeInfo& type, const TypeInfo& base) {
    for (const TypeInfo* t = &type; t != nullptr; t = BaseOf(*t)) {
        if (t == &base) return true;
    }
    return false;
}

bool TypeRegistry::IsSubclassOf(const std::string& type, const std::string& base) {
    const TypeInfo* t = Find(type);
    const TypeInfo* b = Find(base);
    return t != nullptr && b != nullptr && IsSubclassOf(*t, *b);
}

std::string TypeRegistry::NameOf(const Object& object) {
    const TypeInfo* t = FindFor(object);
    return t ? t->name : std::string();
}

std::unique_ptr<Object> TypeRegistry::Create(const std::string& name) {
    const TypeInfo* t = Find(name);
    if (t == nullptr || !t->factory) return nullptr;
    return t->factory();
}

std::vector<std::pair<const TypeInfo*, const FieldInfo*>> TypeRegistry::AllFields(const TypeInfo& type) {
    std::vector<std::pair<const TypeInfo*, const FieldInfo*>> out;
    for (const TypeInfo* t : Chain(type)) {
        // The owner goes with each field since the callbacks expect a pointer to that class: with
        // A {x} as base of B {y}, B gives (A, x), (B, y).
        for (const FieldInfo& f : t->fields) out.emplace_back(t, &f);
    }
    return out;
}

const std::any* TypeRegistry::FindMethod(const TypeInfo& type, const std::string& name) {
    // Searches from the class upwards, so a method hides a base's method of the same name.
    for (const TypeInfo* t = &type; t != nullptr; t = BaseOf(*t)) {
        auto it = t->methods.find(name);
        if (it != t->methods.end()) return &it->second;
    }
    return nullptr;
}

void TypeRegistry::LoadFields(Object& object, const Json& json, LoadContext& ctx, const std::string& path,
                              const std::vector<std::string>& reserved) {
    const TypeInfo* type = FindFor(object);
    if (type == nullptr) throw std::logic_error("LoadFields on an object of an unregistered class");
    if (!json.is_object()) {
        ctx.Error(path, "expected an object of fields");
        return;
    }
    const auto fields = AllFields(*type);
    for (const auto& item : json.items()) {
        // Named, not bound: the lambdas below capture the key, which clang 14 refuses for a binding.
        const std::string& key = item.key();
        const Json& value = item.value();
        if (std::find(reserved.begin(), reserved.end(), key) != reserved.end()) continue;
        auto it = std::find_if(fields.begin(), fields.end(), [&](const auto& f) { return f.second->name == key; });
        if (it == fields.end()) {
            ctx.Error(LoadContext::Join(path, key), "unknown field of " + type->name);
            continue;
        }
        it->second->load(it->first->fromObject(&object), value, ctx, LoadContext::Join(path, key));
    }
    // A second pass is needed since the loop above only sees keys that are present. An explicit
    // null counts as missing.
    for (const auto& [owner, field] : fields) {
        if (!field->required) continue;
        const auto given = json.find(field->name);
        if (given == json.end() || given->is_null()) ctx.Error(LoadContext::Join(path, field->name), "missing: " + type->name + " needs it");
    }
}

void TypeRegistry::LoadRecord(const TypeInfo& type, void* record, const Json& json, LoadContext& ctx,
                              const std::string& path) {
    if (!json.is_object()) {
        ctx.Error(path, "expected an object of fields");
        return;
    }
    for (const auto& item : json.items()) {
        const std::string& key = item.key();
        const Json& value = item.value();
        auto it = std::find_if(type.fields.begin(), type.fields.end(), [&](const auto& f) { return f.name == key; });
        if (it == type.fields.end()) {
            ctx.Error(LoadContext::Join(path, key), "unknown field of " + type.name);
            continue;
        }
        it->load(record, value, ctx, LoadContext::Join(path, key));
    }
}

void TypeRegistry::CopyFields(Object& destination, const Object& source, const CopyContext& ctx) {
    const TypeInfo* type = FindFor(source);
    if (type == nullptr) throw std::logic_error("CopyFields from an object of an unregistered class");
    // fromObject takes a non-const pointer; the source is only read through it.
    auto* src = const_cast<Object*>(&source);
    const auto fields = AllFields(*type);
    // Fields before properties: a property setter may depend on the fields.
    for (bool properties : {false, true}) {
        for (const auto& [owner, field] : fields) {
            if (field->isProperty != properties || !field->copy) continue;
            // Null when the destination is not of the owner class; that class's fields are then
            // skipped.
            void* d = owner->fromObject(&destination);
            if (d != nullptr) field->copy(d, owner->fromObject(src), ctx);
        }
    }
}

void TypeRegistry::CopyRecord(const TypeInfo& type, void* destination, const void* source, const CopyContext& ctx) {
    for (const FieldInfo& f : type.fields) {
        if (f.copy) f.copy(destination, source, ctx);
    }
}

Json TypeRegistry::WriteFields(const Object& object, const WriteContext& ctx) {
    Json out = Json::object();
    const TypeInfo* type = FindFor(object);
    if (type == nullptr) return out;
    auto* o = const_cast<Object*>(&object);
    for (const auto& [owner, field] : AllFields(*type)) {
        // A property without a copy function is read-only, and loading it back would be reported
        // as an error.
        if (ctx.saving && field->isProperty && !field->copy) continue;
        out[field->name] = field->write(owner->fromObject(o), ctx);
    }
    return out;
}

Json TypeRegistry::WriteRecord(const TypeInfo& type, const void* record, const WriteContext& ctx) {
    Json out = Json::object();
    for (const FieldInfo& f : type.fields) out[f.name] = f.write(record, ctx);
    return out;
}

std::vector<std::pair<std::string, std::string>> TypeRegistry::Inspect(const Object& object) {
    std::vector<std::pair<std::string, std::string>> out;
    const Json values = WriteFields(object, WriteContext{});
    for (const auto& [key, value] : values.items()) out.emplace_back(key, value.dump());
    return out;
}

}  // namespace Engine
