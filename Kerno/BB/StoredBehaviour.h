#pragma once
#include "Engine/Core/Component.h"

namespace Ombrix::Kerno::BB {

class Blackboard;

// A component put on the blackboard under its own concrete class at every level set-up.
class StoredBehaviour : public Engine::Component {
public:
    virtual void SaveToBlackboard(Blackboard& bb);
};

}  // namespace Ombrix::Kerno::BB
