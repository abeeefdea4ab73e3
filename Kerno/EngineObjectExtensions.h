/*
 * Runs a callback on an engine object only when the callback is set and the object is alive; the
 * Ref overloads unwrap the reference and forward to the pointer ones.
 */
#pragma once
#include <functional>

#include "Engine/Core/Ref.h"

namespace Ombrix::Kerno {

// Guarded calls on engine objects that may be missing or destroyed.
struct EngineObjectExtensions {
    template <class T>
    static void Safe(T* value, const std::function<void(T*)>& action) {
        if (action && Engine::IsAlive(value)) action(value);
    }
    template <class T, class TReturn>
    static TReturn Safe(T* value, const std::function<TReturn(T*)>& function) {
        if (function && Engine::IsAlive(value)) return function(value);
        // A skipped call gives a value-initialised result, such as 0, false or a null pointer, so
        // TReturn must allow that.
        return TReturn{};
    }
    template <class T>
    static void Safe(const Engine::Ref<T>& value, const std::function<void(T*)>& action) {
        Safe<T>(value.Get(), action);
    }
    template <class T, class TReturn>
    static TReturn Safe(const Engine::Ref<T>& value, const std::function<TReturn(T*)>& function) {
        return Safe<T, TReturn>(value.Get(), function);
    }
};

}  // namespace Ombrix::Kerno
