#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "Engine/Core/Color.h"

namespace Engine {

class SceneObject;
class Transform;

using ListenerId = std::uint64_t;

// A typed event with a listener list, raised synchronously in the order listeners were added.
// Removing a listener during a raise is safe: it is not called again, and the list is compacted
// once the outermost raise returns. Listeners added during a raise are first called by the next.
template <class... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;

    // `owner` groups listeners so a subscriber can remove all of its own at once.
    ListenerId AddListener(Callback callback, const void* owner = nullptr) {
        ListenerId id = nextId_++;
        listeners_.push_back({id, owner, std::move(callback)});
        return id;
    }

    void RemoveListener(ListenerId id) {
        for (auto& l : listeners_) {
            if (l.id == id) Drop(l);
        }
        Compact();
    }

    void RemoveListeners(const void* owner) {
        for (auto& l : listeners_) {
            if (l.owner == owner && owner != nullptr) Drop(l);
        }
        Compact();
    }

    void RemoveAllListeners() {
        for (auto& l : listeners_) Drop(l);
        Compact();
    }

    void Invoke(Args... args) {
        ++raising_;
        const std::size_t count = listeners_.size();
        for (std::size_t i = 0; i < count; ++i) {
            // Copy: the callback may remove itself, which must not destroy the running function.
            if (!listeners_[i].callback) continue;
            Callback cb = listeners_[i].callback;
            cb(args...);
        }
        --raising_;
        Compact();
    }

    std::size_t ListenerCount() const {
        return static_cast<std::size_t>(
            std::count_if(listeners_.begin(), listeners_.end(), [](const Listener& l) { return bool(l.callback); }));
    }

private:
    struct Listener {
        ListenerId id;
        const void* owner;
        Callback callback;
    };

    void Drop(Listener& l) {
        l.callback = nullptr;
        dirty_ = true;
    }
    void Compact() {
        if (raising_ > 0 || !dirty_) return;
        std::erase_if(listeners_, [](const Listener& l) { return !l.callback; });
        dirty_ = false;
    }

    std::vector<Listener> listeners_;
    ListenerId nextId_ = 1;
    int raising_ = 0;
    bool dirty_ = false;
};

using VoidEvent = Event<>;
using IntEvent = Event<int>;
using StringEvent = Event<const std::string&>;
using BoolEvent = Event<bool>;
using FloatEvent = Event<float>;
using ColorEvent = Event<Color>;
using Vector2Event = Event<glm::vec2>;
using Vector3Event = Event<glm::vec3>;
using SceneObjectEvent = Event<SceneObject*>;
using TransformEvent = Event<Transform*>;

}  // namespace Engine
