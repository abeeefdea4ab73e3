#pragma once
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "Engine/Content/JsonFwd.h"
#include "Engine/Core/Object.h"

namespace Engine {

class AssetDatabase;
class LoadContext;

// How references are rewritten when objects are copied: objects inside the copied hierarchy map
// to their copies, everything else to itself.
struct CopyContext {
    std::function<Object*(Object*)> remap;
    Object* Remap(Object* o) const { return (remap && o) ? remap(o) : o; }
};

// How values are written back to JSON: local ids for references, asset paths for assets. Without
// an id for a referenced object its name is written (the debug inspector's form).
struct WriteContext {
    std::function<long long(const Object*)> idOf;
    const AssetDatabase* assets = nullptr;
    // Writing content to load again: read-only properties are left out.
    bool saving = false;
};

// One serializable field or property of a class. The owner pointer is the class's own subobject.
struct FieldInfo {
    std::string name;
    bool isProperty = false;
    // Content that leaves it out (or sets it to null) is a content error: the class cannot work without it.
    bool required = false;
    std::function<void(void* owner, const Json& value, LoadContext& ctx, const std::string& path)> load;
    // Empty for read-only properties.
    std::function<void(void* destination, const void* source, const CopyContext& ctx)> copy;
    std::function<Json(const void* owner, const WriteContext& ctx)> write;
};

// A registered class: engine objects (components, assets, inline records) and plain value records.
struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::optional<std::type_index> base;
    bool isObject = false;
    // Empty for abstract classes and value records.
    std::function<std::unique_ptr<Object>()> factory;
    // For object classes: the subobject of this class inside an object, or null if it is not one.
    std::function<void*(Object*)> fromObject;
    std::vector<FieldInfo> fields;
    // Methods that data may wire to events: std::function<void(Object*)> or
    // std::function<void(Object*, Arg)>.
    std::map<std::string, std::any> methods;
};

}  // namespace Engine
