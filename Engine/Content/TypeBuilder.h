#pragma once
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include "Engine/Content/FieldTraits.h"
#include "Engine/Content/TypeRegistry.h"
#include "Engine/Core/TypeName.h"

namespace Engine {

class Component;

// Describes one class to the registry. Register a class once, in its .cpp:
//
//   ENGINE_CONTENT_TYPE(Ombrix::Kerno::BB::StoredComponent) {
//       type.Base<Engine::Component>().Field("StoreAsType", &StoredComponent::StoreAsType);
//   }
//
// A template base (SingletonBehaviour<T>) that has fields or must count as a base gives itself
// `static void DescribeType(Engine::TypeBuilder<Self>&)`; Base<>() registers it on first use.
template <class T>
class TypeBuilder {
public:
    using Describe = void (*)(TypeBuilder<T>&);

    static bool Register(Describe describe, std::string name = SimpleTypeName<T>()) {
        TypeInfo& info = TypeRegistry::Declare(typeid(T), std::move(name));
        if constexpr (std::is_base_of_v<Object, T>) {
            info.isObject = true;
            info.fromObject = [](Object* o) -> void* { return dynamic_cast<T*>(o); };
            if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
                if constexpr (std::is_base_of_v<Component, T>) {
                    info.factory = [] { return std::unique_ptr<Object>(T::template Make<T>()); };
                } else {
                    info.factory = [] { return std::unique_ptr<Object>(new T()); };
                }
            }
        }
        TypeBuilder<T> builder(info);
        if (describe != nullptr) describe(builder);
        return true;
    }

    template <class B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>, "Base<B>() needs a base class of T");
        if constexpr (requires(TypeBuilder<B>& b) { B::DescribeType(b); }) {
            if (TypeRegistry::Find(typeid(B)) == nullptr) TypeBuilder<B>::Register(&B::DescribeType);
        }
        info_.base = std::type_index(typeid(B));
        return *this;
    }

    // The field added last must be given by content (a reference the class cannot work without).
    TypeBuilder& Required() {
        if (info_.fields.empty()) throw std::logic_error("Required() follows the field it marks");
        info_.fields.back().required = true;
        return *this;
    }

    // No factory: data cannot create the class, only its subclasses.
    TypeBuilder& Abstract() {
        info_.factory = nullptr;
        return *this;
    }

    template <class C, class M>
    TypeBuilder& Field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T> || std::is_same_v<C, T>);
        FieldInfo f;
        f.name = std::move(name);
        f.load = [member](void* owner, const Json& j, LoadContext& ctx, const std::string& path) {
            FieldTraits<M>::Read(j, static_cast<T*>(owner)->*member, ctx, path);
        };
        f.copy = [member](void* dst, const void* src, const CopyContext& ctx) {
            FieldTraits<M>::Copy(static_cast<T*>(dst)->*member, static_cast<const T*>(src)->*member, ctx);
        };
        f.write = [member](const void* owner, const WriteContext& ctx) {
            return FieldTraits<M>::Write(static_cast<const T*>(owner)->*member, ctx);
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // A property through a getter and setter; the setter is optional (read-only properties are
    // listed and written but neither loaded nor copied).
    template <class C, class R, class S = std::nullptr_t>
    TypeBuilder& Property(std::string name, R (C::*getter)() const, S setter = nullptr) {
        using V = std::decay_t<R>;
        FieldInfo f;
        f.name = std::move(name);
        f.isProperty = true;
        f.write = [getter](const void* owner, const WriteContext& ctx) {
            return FieldTraits<V>::Write((static_cast<const T*>(owner)->*getter)(), ctx);
        };
        if constexpr (!std::is_same_v<S, std::nullptr_t>) {
            f.load = [getter, setter](void* owner, const Json& j, LoadContext& ctx, const std::string& path) {
                V value = (static_cast<T*>(owner)->*getter)();
                FieldTraits<V>::Read(j, value, ctx, path);
                (static_cast<T*>(owner)->*setter)(value);
            };
            f.copy = [getter, setter](void* dst, const void* src, const CopyContext&) {
                (static_cast<T*>(dst)->*setter)((static_cast<const T*>(src)->*getter)());
            };
        } else {
            f.load = [name = f.name](void*, const Json&, LoadContext& ctx, const std::string& path) {
                ctx.Error(path, "'" + name + "' is read-only");
            };
        }
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // A property through callables, `get(const T&) -> V` and `set(T&, V)`, for a value the class
    // keeps behind calls that take more than the value (a material's main texture or tiling).
    template <class V, class G, class S>
    TypeBuilder& Accessor(std::string name, G get, S set) {
        FieldInfo f;
        f.name = std::move(name);
        f.isProperty = true;
        f.write = [get](const void* owner, const WriteContext& ctx) {
            return FieldTraits<V>::Write(get(*static_cast<const T*>(owner)), ctx);
        };
        f.load = [get, set](void* owner, const Json& j, LoadContext& ctx, const std::string& path) {
            T& t = *static_cast<T*>(owner);
            V value = get(t);
            FieldTraits<V>::Read(j, value, ctx, path);
            set(t, std::move(value));
        };
        f.copy = [get, set](void* dst, const void* src, const CopyContext&) {
            set(*static_cast<T*>(dst), get(*static_cast<const T*>(src)));
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // A method data may wire to an event: no argument, or the event's one argument.
    template <class C, class R, class... A>
    TypeBuilder& Method(const std::string& name, R (C::*method)(A...)) {
        static_assert(sizeof...(A) <= 1, "wired methods take at most one argument");
        std::function<void(Object*, std::decay_t<A>...)> call = [method](Object* o, std::decay_t<A>... args) {
            if (T* t = dynamic_cast<T*>(o)) (t->*method)(args...);
        };
        info_.methods[name] = std::move(call);
        return *this;
    }

private:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}
    template <class>
    friend class TypeBuilder;
    TypeInfo& info_;
};

}  // namespace Engine

#define ENGINE_CONTENT_CONCAT_INNER(a, b) a##b
#define ENGINE_CONTENT_CONCAT(a, b) ENGINE_CONTENT_CONCAT_INNER(a, b)
// Registers a class at static initialisation; the block that follows describes it through `type`.
// Names are numbered by __COUNTER__, not the line, so several sources can share one unity file.
#define ENGINE_CONTENT_TYPE(...) ENGINE_CONTENT_TYPE_NUMBERED(__COUNTER__, __VA_ARGS__)
#define ENGINE_CONTENT_TYPE_NUMBERED(n, ...)                                                                   \
    static void ENGINE_CONTENT_CONCAT(engineDescribeType_, n)(::Engine::TypeBuilder<__VA_ARGS__> & type);       \
    [[maybe_unused]] static const bool ENGINE_CONTENT_CONCAT(engineTypeRegistered_, n) =                        \
        ::Engine::TypeBuilder<__VA_ARGS__>::Register(&ENGINE_CONTENT_CONCAT(engineDescribeType_, n));           \
    static void ENGINE_CONTENT_CONCAT(engineDescribeType_, n)(::Engine::TypeBuilder<__VA_ARGS__> & type)
