/*
 * Keeps handlers by method name and runs them for an event on an object's components. A handler
 * returns false for a component of another class, so Dispatch can offer each component to each
 * handler and count the acceptances.
 */
#include "Engine/Animation/AnimationEventRegistry.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"

namespace Engine {

// A local static is built on first use, so registrations made during static initialisation find it
// ready.
std::map<std::string, std::vector<AnimationEventRegistry::Handler>>& AnimationEventRegistry::Handlers() {
    static std::map<std::string, std::vector<Handler>> handlers;
    return handlers;
}

void AnimationEventRegistry::Add(const std::string& name, Handler handler) { Handlers()[name].push_back(std::move(handler)); }

bool AnimationEventRegistry::IsRegistered(const std::string& name) { return Handlers().count(name) != 0; }

int AnimationEventRegistry::Dispatch(SceneObject& object, const AnimationEvent& event) {
    int received = 0;
    auto it = Handlers().find(event.functionName);
    if (it != Handlers().end()) {
        // Copy the list: a handler may add components or registrations.
        const std::vector<Handler> handlers = it->second;
        // Held as Refs because a handler may destroy a component that is still waiting its turn.
        std::vector<Ref<Component>> components;
        for (std::size_t i = 0; i < object.GetComponentCount(); ++i) components.emplace_back(object.GetComponentAt(i));
        for (const Ref<Component>& ref : components) {
            Component* c = ref.Get();
            if (c == nullptr || !c->IsActiveAndEnabled()) continue;
            // Counts accepted calls: one component accepted by two handlers adds 2.
            for (const Handler& h : handlers) received += h(*c, event) ? 1 : 0;
        }
    }
    if (received == 0) {
        Log::Warning("AnimationEvent '" + event.functionName + "' on '" + object.GetName() + "' has no receiver", &object);
    }
    return received;
}

}  // namespace Engine
