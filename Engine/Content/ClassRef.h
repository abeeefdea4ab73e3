#pragma once
#include <compare>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Content/TypeRegistry.h"

namespace Engine {

// A reference to a registered class by its simple name; empty when unset.
class ClassRef {
public:
    ClassRef() = default;
    explicit ClassRef(const TypeInfo* type) : type_(type) {}
    template <class T>
    static ClassRef Of() {
        return ClassRef(TypeRegistry::Find(typeid(T)));
    }

    const TypeInfo* Type() const { return type_; }
    std::string Name() const { return type_ ? type_->name : std::string(); }
    bool IsSet() const { return type_ != nullptr; }
    // The object's registered class is this class or derives from it.
    bool Matches(const Object& object) const {
        const TypeInfo* t = TypeRegistry::FindFor(object);
        return type_ != nullptr && t != nullptr && TypeRegistry::IsSubclassOf(*t, *type_);
    }

    friend bool operator==(const ClassRef&, const ClassRef&) = default;
    friend auto operator<=>(const ClassRef& a, const ClassRef& b) { return a.Name() <=> b.Name(); }

private:
    const TypeInfo* type_ = nullptr;
};

// A dictionary keyed by class, in the order its entries were written.
template <class V>
using ClassMap = std::vector<std::pair<ClassRef, V>>;

}  // namespace Engine
