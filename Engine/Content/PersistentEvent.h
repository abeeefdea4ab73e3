#pragma once
#include <any>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "Engine/Content/TypeRegistry.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"

namespace Engine {

// One call wired in content: a method, registered with TypeBuilder::Method, on a component or
// object of the same scene or template.
struct WiredCall {
    Ref<Object> target;
    std::string method;
};

// An event that content can wire to methods, on top of the listeners code adds. Raising calls
// the code listeners first, then the wired calls in file order; a wired call whose target is
// gone is skipped. Copies (templates, component copies) take the wired calls, never the code
// listeners.
template <class... Args>
class PersistentEvent {
    static_assert(sizeof...(Args) <= 1, "wired events carry at most one argument");

public:
    using Callback = typename Event<Args...>::Callback;

    PersistentEvent() = default;
    PersistentEvent(const PersistentEvent& other) : calls(other.calls) {}
    PersistentEvent& operator=(const PersistentEvent& other) {
        calls = other.calls;
        return *this;
    }

    ListenerId AddListener(Callback callback, const void* owner = nullptr) {
        return listeners_.AddListener(std::move(callback), owner);
    }
    void RemoveListener(ListenerId id) { listeners_.RemoveListener(id); }
    void RemoveListeners(const void* owner) { listeners_.RemoveListeners(owner); }
    std::size_t ListenerCount() const { return listeners_.ListenerCount(); }

    void Invoke(Args... args) {
        listeners_.Invoke(args...);
        const std::vector<WiredCall> wired = calls;  // a call may rewire the event
        for (const WiredCall& call : wired) {
            Object* target = call.target.Get();
            if (target == nullptr) continue;
            const TypeInfo* type = TypeRegistry::FindFor(*target);
            const std::any* method = type ? TypeRegistry::FindMethod(*type, call.method) : nullptr;
            if (method == nullptr) continue;
            if (auto* withArgs = std::any_cast<std::function<void(Object*, std::decay_t<Args>...)>>(method)) {
                (*withArgs)(target, args...);
            } else if (auto* plain = std::any_cast<std::function<void(Object*)>>(method)) {
                (*plain)(target);
            }
        }
    }

    // A wired method can take the event's argument or nothing.
    static bool CanCall(const std::any& method) {
        return method.type() == typeid(std::function<void(Object*)>) ||
               method.type() == typeid(std::function<void(Object*, std::decay_t<Args>...)>);
    }

    std::vector<WiredCall> calls;

private:
    Event<Args...> listeners_;
};

}  // namespace Engine
