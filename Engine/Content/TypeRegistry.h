#pragma once
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "Engine/Content/TypeInfo.h"

namespace Engine {

// Every serializable class, registered once at static initialisation (see TypeBuilder.h). The
// field list of a class serves loading, template and component copies, and the debug inspector.
class TypeRegistry {
public:
    // Registration; a second registration of the same class or name is a programming error.
    static TypeInfo& Declare(std::type_index type, std::string name);

    static const TypeInfo* Find(const std::string& name);
    static const TypeInfo* Find(std::type_index type);
    // The most derived registered class of the object, or null.
    static const TypeInfo* FindFor(const Object& object);
    static const TypeInfo* BaseOf(const TypeInfo& type);
    static bool IsSubclassOf(const TypeInfo& type, const TypeInfo& base);
    static bool IsSubclassOf(const std::string& type, const std::string& base);
    // The simple name of the object's registered class, or "" when its class is not registered.
    static std::string NameOf(const Object& object);

    // A new object of the named class, or null when it is unknown or abstract.
    static std::unique_ptr<Object> Create(const std::string& name);

    // The class's fields, base classes first.
    static std::vector<std::pair<const TypeInfo*, const FieldInfo*>> AllFields(const TypeInfo& type);
    static const std::any* FindMethod(const TypeInfo& type, const std::string& name);

    // Reads the members of `json` into the object's fields; keys in `reserved` are skipped, other
    // keys that name no field are errors.
    static void LoadFields(Object& object, const Json& json, LoadContext& ctx, const std::string& path,
                           const std::vector<std::string>& reserved = {});
    static void LoadRecord(const TypeInfo& type, void* record, const Json& json, LoadContext& ctx,
                           const std::string& path);
    // Every field, then every writable property, from `source` into `destination` (same class).
    static void CopyFields(Object& destination, const Object& source, const CopyContext& ctx);
    static void CopyRecord(const TypeInfo& type, void* destination, const void* source, const CopyContext& ctx);
    static Json WriteFields(const Object& object, const WriteContext& ctx);
    static Json WriteRecord(const TypeInfo& type, const void* record, const WriteContext& ctx);
    // "Field: value" pairs for the debug inspector, base class fields first.
    static std::vector<std::pair<std::string, std::string>> Inspect(const Object& object);
};

}  // namespace Engine
