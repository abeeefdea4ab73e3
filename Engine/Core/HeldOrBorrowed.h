#pragma once
#include <memory>

namespace Engine {

// The shared pointer to hand out for `current`: `held` when it is that object, else one that
// does not own it (for objects set by plain pointer, owned elsewhere). Null for null.
template <class T>
std::shared_ptr<T> HeldOrBorrowed(const std::shared_ptr<T>& held, T* current) {
    if (current == nullptr) return nullptr;
    if (held.get() == current) return held;
    return std::shared_ptr<T>(std::shared_ptr<T>(), current);
}

}  // namespace Engine
