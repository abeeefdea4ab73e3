#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Engine/Animation/AnimationEvent.h"
#include "Engine/Core/Component.h"

namespace Engine {

class SceneObject;

// Which component methods animation events may call, by method name. Register each receiving
// class's methods once (a startup hook is a good place):
//   AnimationEventRegistry::Register<LidoroDoor>("OnOpened", &LidoroDoor::OnOpened);
// An event then calls that method on every active and enabled component of the animated
// object whose class registered the name.
class AnimationEventRegistry {
public:
    template <class T>
    static void Register(const std::string& name, void (T::*method)(const AnimationEvent&)) {
        Add(name, [method](Component& c, const AnimationEvent& e) {
            auto* t = dynamic_cast<T*>(&c);
            if (t == nullptr) return false;
            (t->*method)(e);
            return true;
        });
    }
    template <class T>
    static void Register(const std::string& name, void (T::*method)()) {
        Add(name, [method](Component& c, const AnimationEvent&) {
            auto* t = dynamic_cast<T*>(&c);
            if (t == nullptr) return false;
            (t->*method)();
            return true;
        });
    }

    // Calls the event on the object's components; returns how many received it. With none, a
    // warning names the event and the object.
    static int Dispatch(SceneObject& object, const AnimationEvent& event);
    static bool IsRegistered(const std::string& name);

private:
    using Handler = std::function<bool(Component&, const AnimationEvent&)>;
    static void Add(const std::string& name, Handler handler);
    static std::map<std::string, std::vector<Handler>>& Handlers();
};

}  // namespace Engine
