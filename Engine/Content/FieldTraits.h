/*
 * Gives field types a common Read, Copy and Write, chosen at compile time by specialisation;
 * containers call the traits of their element type, so nested types work by recursion. Read takes
 * the JSON path along for error messages. References to objects are resolved late: Read hands ctx
 * a callback holding the field's address, so storage must not move between reading and resolving,
 * and the containers here size or allocate theirs before reading elements. Copy takes a context
 * that remaps object references, and Write one that supplies ids and asset paths.
 */
#pragma once
#include <cmath>
#include <limits>
#include <stdexcept>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "Engine/Content/Asset.h"
#include "Engine/Content/AssetDatabase.h"
#include "Engine/Content/ClassRef.h"
#include "Engine/Content/EnumNames.h"
#include "Engine/Content/FieldTraitsFwd.h"
#include "Engine/Content/Json.h"
#include "Engine/Content/JsonText.h"
#include "Engine/Content/LoadContext.h"
#include "Engine/Content/PersistentEvent.h"
#include "Engine/Content/TypeRegistry.h"
#include "Engine/Core/Color.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/TypeName.h"
#include "Engine/Math/Curve.h"
#include "Engine/Physics/LayerMask.h"

namespace Engine {

// How one kind of value is read from JSON, copied and written back. Read reports a wrong value
// through ctx and leaves the field as it was.
// The primary template covers value records: plain structs registered with their fields, written
// as an object of fields.
template <class V, class Enable>
struct FieldTraits {
    // Fires when a field type matches no specialisation and is not a plain struct, for example a
    // raw pointer. Classes derived from Object are refused too; they are held through Ref,
    // shared_ptr or unique_ptr.
    static_assert(std::is_class_v<V> && !std::is_base_of_v<Object, V>, "no content form for this field type");
    // An unregistered record is a mistake in the program and not in the content, so it throws
    // instead of going through ctx. The lookup runs on use, so V must be registered before the
    // first Read, Copy or Write.
    static const TypeInfo& Type() {
        const TypeInfo* t = TypeRegistry::Find(typeid(V));
        if (t == nullptr) throw std::logic_error("field of unregistered record class " + SimpleTypeName<V>());
        return *t;
    }
    static void Read(const Json& j, V& out, LoadContext& ctx, const std::string& path) {
        TypeRegistry::LoadRecord(Type(), &out, j, ctx, path);
    }
    static void Copy(V& dst, const V& src, const CopyContext& ctx) { TypeRegistry::CopyRecord(Type(), &dst, &src, ctx); }
    static Json Write(const V& v, const WriteContext& ctx) { return TypeRegistry::WriteRecord(Type(), &v, ctx); }
};

namespace FieldDetail {

// Prefers the id, which is the form the Read functions for references take. A negative result from
// idOf means the object has no id; then, or when the context has no idOf, the object's name is
// written.
inline Json WriteObjectRef(const Object* o, const WriteContext& ctx) {
    if (o == nullptr) return nullptr;
    if (ctx.idOf) {
        const long long id = ctx.idOf(o);
        if (id >= 0) return id;
    }
    return o->GetName();
}

// Reports nothing itself, so callers can try one form after another: [1, 2, 3] fails for N = 4 on
// its length and can then be tried with N = 3. Numbers gather in v, so out is unchanged unless the
// whole array is good.
template <int N, class Vec>
bool ReadFloats(const Json& j, Vec& out) {
    if (!j.is_array() || j.size() != N) return false;
    Vec v{};
    for (int i = 0; i < N; ++i) {
        if (!j[i].is_number()) return false;
        v[i] = j[i].get<float>();
    }
    out = v;
    return true;
}

// Returns false without reporting, like ReadFloats, so that the colour's Read can give one message
// covering its accepted forms.
bool ReadHexColor(const std::string& text, Color& out);

}  // namespace FieldDetail

// Booleans, integers, floating point numbers, strings and enums (by name).
template <class V>
struct FieldTraits<V, std::enable_if_t<std::is_arithmetic_v<V> || std::is_enum_v<V> || std::is_same_v<V, std::string>>> {
    // The order of the branches matters: bool is an integral type as well, so it has to be picked
    // out before the whole-number branch.
    static void Read(const Json& j, V& out, LoadContext& ctx, const std::string& path) {
        if constexpr (std::is_same_v<V, bool>) {
            if (!j.is_boolean()) return ctx.Error(path, "expected true or false");
            out = j.get<bool>();
        } else if constexpr (std::is_integral_v<V>) {
            if (!j.is_number_integer()) return ctx.Error(path, "expected a whole number");
            // JSON integers are held as unsigned or signed, and the test follows the stored kind,
            // since a huge unsigned value would turn negative as long long. For an 8-bit unsigned
            // field, 300 fails 300 <= 255 and -1 fails -1 >= 0.
            const bool fits = j.is_number_unsigned()
                                  ? j.get<unsigned long long>() <= static_cast<unsigned long long>(std::numeric_limits<V>::max())
                                  : (j.get<long long>() >= static_cast<long long>(std::numeric_limits<V>::min()) &&
                                     (std::is_unsigned_v<V> || j.get<long long>() <= static_cast<long long>(std::numeric_limits<V>::max())));
            if (!fits) return ctx.Error(path, "number " + JsonText::Quote(j) + " is out of range");
            out = j.get<V>();
        } else if constexpr (std::is_floating_point_v<V>) {
            if (!j.is_number()) return ctx.Error(path, "expected a number");
            out = j.get<V>();
        } else if constexpr (std::is_enum_v<V>) {
            // Find returns a pointer into the registered table, or null for an unknown name. Text
            // that is not a string takes the same path, so both cases end in the message listing
            // the accepted names.
            const V* v = j.is_string() ? EnumNames<V>::Find(j.get<std::string>()) : nullptr;
            if (v == nullptr) return ctx.Error(path, "expected one of " + EnumNames<V>::AllNames() + ", got " + JsonText::Quote(j));
            out = *v;
        } else {
            if (!j.is_string()) return ctx.Error(path, "expected a string");
            out = j.get<std::string>();
        }
    }
    static void Copy(V& dst, const V& src, const CopyContext&) { dst = src; }
    static Json Write(const V& v, const WriteContext&) {
        // A value missing from the registered names comes out as its number in text, because
        // NameOf falls back to that.
        if constexpr (std::is_enum_v<V>) return EnumNames<V>::NameOf(v);
        else return v;
    }
};

// Vectors: arrays of 2, 3 or 4 numbers.
template <glm::length_t N>
struct FieldTraits<glm::vec<N, float, glm::defaultp>> {
    using V = glm::vec<N, float, glm::defaultp>;
    static void Read(const Json& j, V& out, LoadContext& ctx, const std::string& path) {
        // ReadFloats leaves out alone on failure, so a wrong length or a non-number in any place
        // keeps the old vector whole.
        if (!FieldDetail::ReadFloats<N>(j, out)) ctx.Error(path, "expected an array of " + std::to_string(N) + " numbers");
    }
    static void Copy(V& dst, const V& src, const CopyContext&) { dst = src; }
    static Json Write(const V& v, const WriteContext&) {
        Json a = Json::array();
        for (glm::length_t i = 0; i < N; ++i) a.push_back(v[i]);
        return a;
    }
};

// Rotations: [x, y, z, w], or {"Euler": [x, y, z]} in degrees.
template <>
struct FieldTraits<glm::quat> {
    static void Read(const Json& j, glm::quat& out, LoadContext& ctx, const std::string& path);
    static void Copy(glm::quat& dst, const glm::quat& src, const CopyContext&) { dst = src; }
    // Writes w last to match the four-number form of Read; a rotation given as Euler angles
    // therefore comes back as a quaternion.
    static Json Write(const glm::quat& q, const WriteContext&) { return Json::array({q.x, q.y, q.z, q.w}); }
};

// Colours: [r, g, b], [r, g, b, a] (0..1) or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldTraits<Color> {
    static void Read(const Json& j, Color& out, LoadContext& ctx, const std::string& path);
    static void Copy(Color& dst, const Color& src, const CopyContext&) { dst = src; }
    // Alpha is written even when it is 1, so a colour read from three numbers or from hex text
    // comes back as four numbers.
    static Json Write(const Color& c, const WriteContext&) { return Json::array({c.r, c.g, c.b, c.a}); }
};

// Curves: a list of keys ([time, value] or [time, value, inSlope, outSlope]) clamped at both
// ends, or the curve's own form {"keys": [...], "preWrap": "Loop", "postWrap": "PingPong"}.
template <>
struct FieldTraits<Curve> {
    static void Read(const Json& j, Curve& out, LoadContext& ctx, const std::string& path);
    // Keys and both wrap modes travel with the assignment; a curve holds no object references, so
    // the context is not needed.
    static void Copy(Curve& dst, const Curve& src, const CopyContext&) { dst = src; }
    static Json Write(const Curve& c, const WriteContext&);
};

// Layer masks: a list of layer numbers [0, 8] or the bits as one non-negative integer.
template <>
struct FieldTraits<LayerMask> {
    static void Read(const Json& j, LayerMask& out, LoadContext& ctx, const std::string& path);
    static void Copy(LayerMask& dst, const LayerMask& src, const CopyContext&) { dst = src; }
    // Writes the integer form whatever form was read: a mask given as [0, 8] comes back as 257,
    // which Read accepts.
    static Json Write(const LayerMask& m, const WriteContext&) { return m.value; }
};

// Class references: the simple name of a registered class, or null.
template <>
struct FieldTraits<ClassRef> {
    static void Read(const Json& j, ClassRef& out, LoadContext& ctx, const std::string& path);
    static void Copy(ClassRef& dst, const ClassRef& src, const CopyContext&) { dst = src; }
    // The unset state maps to null, which Read turns back into an empty ClassRef.
    static Json Write(const ClassRef& c, const WriteContext&) { return c.IsSet() ? Json(c.Name()) : Json(nullptr); }
};

// Lists.
template <class V>
struct FieldTraits<std::vector<V>> {
    static void Read(const Json& j, std::vector<V>& out, LoadContext& ctx, const std::string& path) {
        if (!j.is_array()) return ctx.Error(path, "expected a list");
        // The old elements are replaced before any new one is read, so a wrong element does not
        // restore the old list: it stays in place with its default value and the others still
        // load. The list must keep its size until references are resolved.
        std::vector<V> fresh(j.size());
        out.swap(fresh);
        // Elements are read in place: references resolved later point into the final storage.
        for (std::size_t i = 0; i < j.size(); ++i) {
            // vector<bool> packs its elements into bits and out[i] is a proxy, which cannot bind
            // to the bool& that Read needs; hence the local.
            if constexpr (std::is_same_v<V, bool>) {
                bool b = false;
                FieldTraits<bool>::Read(j[i], b, ctx, LoadContext::Index(path, i));
                out[i] = b;
            } else {
                FieldTraits<V>::Read(j[i], out[i], ctx, LoadContext::Index(path, i));
            }
        }
    }
    static void Copy(std::vector<V>& dst, const std::vector<V>& src, const CopyContext& ctx) {
        if constexpr (std::is_same_v<V, bool>) {
            dst = src;
        } else {
            // Elements are copied through their own traits so that references inside them are
            // remapped. Building a separate list and swapping leaves dst as it was if a copy
            // throws.
            std::vector<V> fresh(src.size());
            for (std::size_t i = 0; i < src.size(); ++i) FieldTraits<V>::Copy(fresh[i], src[i], ctx);
            dst.swap(fresh);
        }
    }
    static Json Write(const std::vector<V>& v, const WriteContext& ctx) {
        Json a = Json::array();
        for (const auto& e : v) a.push_back(FieldTraits<V>::Write(e, ctx));
        return a;
    }
};

// Dictionaries keyed by string.
template <class V>
struct FieldTraits<std::map<std::string, V>> {
    static void Read(const Json& j, std::map<std::string, V>& out, LoadContext& ctx, const std::string& path) {
        if (!j.is_object()) return ctx.Error(path, "expected an object of entries");
        // Once the value is known to be an object the old entries go. Map nodes do not move when
        // others are inserted, so out[key] can be read in place and its address kept for late
        // references. A wrong entry remains with a default value.
        out.clear();
        for (const auto& [key, value] : j.items()) FieldTraits<V>::Read(value, out[key], ctx, LoadContext::Join(path, key));
    }
    static void Copy(std::map<std::string, V>& dst, const std::map<std::string, V>& src, const CopyContext& ctx) {
        // As with lists, values go through their own traits, and dst changes only at the swap.
        std::map<std::string, V> fresh;
        for (const auto& [key, value] : src) FieldTraits<V>::Copy(fresh[key], value, ctx);
        dst.swap(fresh);
    }
    static Json Write(const std::map<std::string, V>& m, const WriteContext& ctx) {
        Json o = Json::object();
        for (const auto& [key, value] : m) o[key] = FieldTraits<V>::Write(value, ctx);
        return o;
    }
};

// Dictionaries keyed by class, written as {"ClassName": value, ...} in order.
template <class V>
struct FieldTraits<ClassMap<V>> {
    static void Read(const Json& j, ClassMap<V>& out, LoadContext& ctx, const std::string& path) {
        if (!j.is_object()) return ctx.Error(path, "expected an object of class names");
        out.clear();
        out.reserve(j.size());  // no reallocation: entries are read in place
        for (const auto& [key, value] : j.items()) {
            const TypeInfo* type = TypeRegistry::Find(key);
            // An unknown class drops its own entry and the rest still load, so the result can be
            // shorter than the JSON object, which stays within the reserved size.
            if (type == nullptr) {
                ctx.Error(LoadContext::Join(path, key), "unknown class '" + key + "'");
                continue;
            }
            // The entry is appended before its value is read, so that a reference inside the value
            // records an address in the final storage.
            out.emplace_back(ClassRef(type), V{});
            FieldTraits<V>::Read(value, out.back().second, ctx, LoadContext::Join(path, key));
        }
    }
    static void Copy(ClassMap<V>& dst, const ClassMap<V>& src, const CopyContext& ctx) {
        ClassMap<V> fresh(src.size());
        for (std::size_t i = 0; i < src.size(); ++i) {
            // The key names a class, not an object in the scene, so it is copied as it is; only
            // the value may need remapping.
            fresh[i].first = src[i].first;
            FieldTraits<V>::Copy(fresh[i].second, src[i].second, ctx);
        }
        dst.swap(fresh);
    }
    static Json Write(const ClassMap<V>& m, const WriteContext& ctx) {
        Json o = Json::object();
        for (const auto& [key, value] : m) o[key.Name()] = FieldTraits<V>::Write(value, ctx);
        return o;
    }
};

// References to scene objects and components of the same scene or template, by local id.
template <class T>
struct FieldTraits<Ref<T>> {
    static void Read(const Json& j, Ref<T>& out, LoadContext& ctx, const std::string& path) {
        if (j.is_null()) {
            out.Reset();
            return;
        }
        if (!j.is_number_integer()) return ctx.Error(path, "expected an object id or null");
        // The target may not have been built yet, so the id is looked up later. The lambda keeps
        // the field's address, which must stay valid until then. It returns false for an object
        // that is not a T and leaves the field unchanged.
        Ref<T>* field = &out;
        ctx.DeferReference(j.get<long long>(), path, [field](Object* o) {
            T* t = dynamic_cast<T*>(o);
            if (t == nullptr) return false;
            *field = Ref<T>(t);
            return true;
        });
    }
    static void Copy(Ref<T>& dst, const Ref<T>& src, const CopyContext& ctx) {
        // Remap picks the object that the copy should point to. If its answer is null or not a T,
        // the cast gives null and the copy's reference is empty, as it is for an empty source.
        T* original = src.Get();
        dst = original ? Ref<T>(dynamic_cast<T*>(ctx.Remap(original))) : Ref<T>();
    }
    static Json Write(const Ref<T>& r, const WriteContext& ctx) { return FieldDetail::WriteObjectRef(r.Get(), ctx); }
};

// Assets by path inside the resources folder; the field holds the asset.
template <class T>
struct FieldTraits<std::shared_ptr<T>> {
    // Null clears the field. The other cases run through their checks first and assign last, so a
    // missing asset or one of the wrong type leaves the old asset in place.
    static void Read(const Json& j, std::shared_ptr<T>& out, LoadContext& ctx, const std::string& path) {
        if (j.is_null()) {
            out.reset();
            return;
        }
        if (!j.is_string()) return ctx.Error(path, "expected an asset path or null");
        if (ctx.Assets() == nullptr) return ctx.Error(path, "assets cannot be loaded here");
        const std::string assetPath = j.get<std::string>();
        std::shared_ptr<Object> object = ctx.Assets()->LoadObject(assetPath);
        if (!object) return ctx.Error(path, "no asset at '" + assetPath + "'");
        auto typed = std::dynamic_pointer_cast<T>(object);
        if (!typed) return ctx.Error(path, "asset '" + assetPath + "' is not a " + SimpleTypeName<T>());
        out = std::move(typed);
    }
    // Copies share the asset: only the pointer is duplicated, not the object behind it.
    static void Copy(std::shared_ptr<T>& dst, const std::shared_ptr<T>& src, const CopyContext&) { dst = src; }
    // Tries the most direct source first: the path stored in the asset, then the database's path
    // for the object, then its bare name when neither has one.
    static Json Write(const std::shared_ptr<T>& a, const WriteContext& ctx) {
        if (!a) return nullptr;
        if (const auto* data = dynamic_cast<const Asset*>(a.get()); data && !data->GetPath().empty()) return data->GetPath();
        if (ctx.assets != nullptr) {
            std::string p = ctx.assets->PathOf(a.get());
            if (!p.empty()) return p;
        }
        return a->GetName();
    }
};

// Inline polymorphic records: {"Class": "Name", ...fields} of a registered class deriving from T.
template <class T>
struct FieldTraits<std::unique_ptr<T>> {
    static void Read(const Json& j, std::unique_ptr<T>& out, LoadContext& ctx, const std::string& path) {
        if (j.is_null()) {
            out.reset();
            return;
        }
        if (!j.is_object() || !j.contains("Class") || !j["Class"].is_string()) {
            return ctx.Error(path, "expected an object naming its \"Class\", or null");
        }
        const std::string name = j["Class"].get<std::string>();
        std::unique_ptr<Object> object = TypeRegistry::Create(name);
        if (!object) return ctx.Error(LoadContext::Join(path, "Class"), "unknown or abstract class '" + name + "'");
        // The class is checked before any field is loaded. On a mismatch the temporary owner
        // destroys the new object and out keeps its old record.
        if (dynamic_cast<T*>(object.get()) == nullptr) {
            return ctx.Error(LoadContext::Join(path, "Class"), "'" + name + "' is not a " + SimpleTypeName<T>());
        }
        // Fields are loaded while the object is still held by the temporary owner. Handing it to
        // out moves the pointer and not the object, so field addresses kept for late references
        // stay valid. "Class" is listed because it has been used above and is not a field.
        TypeRegistry::LoadFields(*object, j, ctx, path, {"Class"});
        out.reset(dynamic_cast<T*>(object.release()));
    }
    // Makes a new object of the source's actual class, so a derived record is not cut down to T.
    // dst is emptied first, so it must not be the same pointer as src; it stays null when src is
    // empty or its class cannot be created.
    static void Copy(std::unique_ptr<T>& dst, const std::unique_ptr<T>& src, const CopyContext& ctx) {
        dst.reset();
        if (!src) return;
        const TypeInfo* type = TypeRegistry::FindFor(*src);
        std::unique_ptr<Object> object = type ? TypeRegistry::Create(type->name) : nullptr;
        if (!object) return;
        TypeRegistry::CopyFields(*object, *src, ctx);
        dst.reset(dynamic_cast<T*>(object.release()));
    }
    // Puts the class name beside the fields in one flat object, the layout that Read expects.
    static Json Write(const std::unique_ptr<T>& r, const WriteContext& ctx) {
        if (!r) return nullptr;
        Json o = Json::object();
        o["Class"] = TypeRegistry::NameOf(*r);
        const Json fields = TypeRegistry::WriteFields(*r, ctx);
        for (const auto& [k, v] : fields.items()) o[k] = v;
        return o;
    }
};

// Events wired in content: [{"Target": id, "Method": "Name"}, ...].
template <class... Args>
struct FieldTraits<PersistentEvent<Args...>> {
    using E = PersistentEvent<Args...>;
    static void Read(const Json& j, E& out, LoadContext& ctx, const std::string& path) {
        if (!j.is_array()) return ctx.Error(path, "expected a list of {\"Target\": id, \"Method\": name}");
        // The old calls go once the value is known to be a list. Reserving for the full length
        // keeps the element addresses taken below valid, since push_back then does not reallocate;
        // calls must not be changed until references are resolved.
        out.calls.clear();
        out.calls.reserve(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            const std::string p = LoadContext::Index(path, i);
            const Json& c = j[i];
            if (!c.is_object() || !c.contains("Target") || !c["Target"].is_number_integer() || !c.contains("Method") ||
                !c["Method"].is_string()) {
                ctx.Error(p, "expected {\"Target\": id, \"Method\": name}");
                continue;
            }
            out.calls.push_back({Ref<Object>(), c["Method"].get<std::string>()});
            WiredCall* call = &out.calls.back();
            const std::string method = call->method;
            // The method can be checked only when the target's class is known, so that happens
            // here too. ctx is captured by reference and must outlive the callback; the method
            // name and path are copied because the locals are gone by then.
            ctx.DeferReference(c["Target"].get<long long>(), LoadContext::Join(p, "Target"), [call, method, &ctx, p](Object* o) {
                const TypeInfo* type = TypeRegistry::FindFor(*o);
                const std::any* m = type ? TypeRegistry::FindMethod(*type, method) : nullptr;
                if (m == nullptr || !E::CanCall(*m)) {
                    ctx.Error(LoadContext::Join(p, "Method"),
                              "'" + (type ? type->name : o->GetName()) + "' has no method '" + method + "' for this event");
                } else {
                    call->target = Ref<Object>(o);
                }
                // True even when the method did not fit, because that error has already been
                // reported here with its own path. The call then stays in the list with an empty
                // target.
                return true;
            });
        }
    }
    static void Copy(E& dst, const E& src, const CopyContext& ctx) {
        // Clearing first means dst and src must be different events. Targets are remapped like Ref
        // fields, while method names are carried over unchanged.
        dst.calls.clear();
        for (const WiredCall& c : src.calls) dst.calls.push_back({Ref<Object>(ctx.Remap(c.target.Get())), c.method});
    }
    static Json Write(const E& e, const WriteContext& ctx) {
        Json a = Json::array();
        for (const WiredCall& c : e.calls) a.push_back({{"Target", FieldDetail::WriteObjectRef(c.target.Get(), ctx)}, {"Method", c.method}});
        return a;
    }
};

}  // namespace Engine
