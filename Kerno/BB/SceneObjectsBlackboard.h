#pragma once
#include "Engine/Content/ClassRef.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace Ombrix::Kerno::BB {

class Blackboard;

// A content-set map from class to a component whose scene object carries a component of that
// class; each found component goes on the blackboard under its own concrete class.
class SceneObjectsBlackboard : public Engine::Component {
public:
    Engine::ClassMap<Engine::Ref<Engine::Component>> sceneObjects;

    void CopyToBlackboard(Blackboard& bb);
};

}  // namespace Ombrix::Kerno::BB
