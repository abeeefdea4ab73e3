#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace Ombrix::Kerno::BB {

class Blackboard;

// Stores a component of its own scene object whose class does not derive from StoredBehaviour:
// StoreAsType points, by the class of the component it names, at which one.
class StoredComponent : public Engine::Component {
public:
    Engine::Ref<Engine::Component> StoreAsType;

    void SaveToBlackboard(Blackboard& bb);
};

}  // namespace Ombrix::Kerno::BB
