#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>

#include "Engine/Core/Assert.h"
#include "Engine/Core/Object.h"

namespace Engine {

// Weak handle to an engine object: two integers, cheap to copy and compare. It reads as null
// once the object has been deleted. Hold a Ref for anything kept past the current call.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {
        if (object != nullptr) {
            index_ = object->HandleIndex();
            generation_ = object->HandleGeneration();
        }
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {
        if (!other.IsAlive()) {
            index_ = other.RawIndex();
            generation_ = other.RawGeneration();
        }
    }

    // The object, or null when it is gone.
    T* Get() const {
        Object* o = ObjectTable::Resolve(index_, generation_);
        return static_cast<T*>(o);
    }
    bool IsAlive() const { return Get() != nullptr; }
    explicit operator bool() const { return IsAlive(); }

    T* operator->() const {
        T* p = Get();
        ENGINE_ASSERT(p != nullptr, "dereferenced a Ref whose object is gone");
        return p;
    }
    T& operator*() const { return *operator->(); }

    // Downcast; null when the object is gone or is not a U.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

    void Reset() { *this = Ref(); }

    // Identity: two Refs are equal when they name the same object (alive or not).
    friend bool operator==(const Ref& a, const Ref& b) {
        return a.index_ == b.index_ && a.generation_ == b.generation_;
    }
    // Comparing with nullptr asks whether the object is gone.
    friend bool operator==(const Ref& a, std::nullptr_t) { return !a.IsAlive(); }

    std::uint32_t RawIndex() const { return index_; }
    std::uint32_t RawGeneration() const { return generation_; }

private:
    std::uint32_t index_ = ObjectTable::kInvalidIndex;
    std::uint32_t generation_ = 0;
};

template <class T>
bool IsAlive(const Ref<T>& ref) {
    return ref.IsAlive();
}

// A raw pointer is "alive" when it is set and its object has not been asked to be destroyed.
inline bool IsAlive(const Object* object) { return object != nullptr && !object->IsDestroyed(); }

}  // namespace Engine

template <class T>
struct std::hash<Engine::Ref<T>> {
    std::size_t operator()(const Engine::Ref<T>& r) const noexcept {
        return std::hash<std::uint64_t>()((std::uint64_t(r.RawIndex()) << 32) | r.RawGeneration());
    }
};
