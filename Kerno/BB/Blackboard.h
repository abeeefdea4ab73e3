#pragma once
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "Engine/Core/Object.h"
#include "Engine/Core/Ref.h"

namespace Ombrix::Kerno::BB {

// A typed store of references with at most one object per exact class. The key is always an
// exact class: Get<Base>() does not find an object added under its own subclass; AddDerived
// stores under a chosen base class. Engine objects are held weakly and read as null once gone.
class Blackboard {
public:
    template <class T>
    void Add(T* obj) {
        if (obj == nullptr) return WarnNullAdd();
        InternalAdd(RuntimeClass(obj), MakeEntry<T>(obj, true));
    }
    template <class TActual, class T>
    void AddDerived(TActual* obj) {
        static_assert(std::is_base_of_v<T, TActual> || std::is_same_v<T, TActual>);
        if (obj == nullptr) return WarnNullAdd();
        InternalAdd(typeid(T), MakeEntry<T>(static_cast<T*>(obj), false));
    }
    template <class T>
    void Update(T* obj) {
        if (obj == nullptr) return WarnNullUpdate();
        InternalUpdate(RuntimeClass(obj), MakeEntry<T>(obj, true));
    }
    template <class TActual, class T>
    void UpdateDerived(TActual* obj) {
        static_assert(std::is_base_of_v<T, TActual> || std::is_same_v<T, TActual>);
        if (obj == nullptr) return WarnNullUpdate();
        InternalUpdate(typeid(T), MakeEntry<T>(static_cast<T*>(obj), false));
    }

    // The object stored under exactly T, or null. No message either way.
    template <class T>
    T* Get() const {
        auto it = storage_.find(typeid(T));
        if (it == storage_.end()) return nullptr;
        const Entry& e = it->second;
        if constexpr (std::is_base_of_v<Engine::Object, T>) {
            return dynamic_cast<T*>(e.object.Get());
        } else {
            if (e.isObject && e.object.Get() == nullptr) return nullptr;
            return static_cast<T*>(e.raw);
        }
    }

    void ResetBlackboard() { storage_.clear(); }
    std::size_t Count() const { return storage_.size(); }

private:
    struct Entry {
        Engine::Ref<Engine::Object> object;  // set for engine objects
        void* raw = nullptr;                 // the object as the key's class (non-engine objects)
        bool isObject = false;
    };

    template <class T>
    static const std::type_info& RuntimeClass(T* obj) {
        if constexpr (std::is_polymorphic_v<T>) return typeid(*obj);
        else return typeid(T);
    }
    // keyedByRuntimeClass: the key is the object's own class, so the raw pointer must address
    // the complete object.
    template <class T>
    static Entry MakeEntry(T* obj, bool keyedByRuntimeClass) {
        Entry e;
        if constexpr (std::is_base_of_v<Engine::Object, T>) {
            e.object = Engine::Ref<Engine::Object>(obj);
            e.isObject = true;
        }
        if constexpr (std::is_polymorphic_v<T>) {
            e.raw = keyedByRuntimeClass ? dynamic_cast<void*>(obj) : static_cast<void*>(obj);
        } else {
            e.raw = static_cast<void*>(obj);
        }
        return e;
    }

    static void WarnNullAdd();
    static void WarnNullUpdate();
    void InternalAdd(const std::type_info& type, Entry entry);
    void InternalUpdate(const std::type_info& type, Entry entry);

    std::unordered_map<std::type_index, Entry> storage_;
};

}  // namespace Ombrix::Kerno::BB
