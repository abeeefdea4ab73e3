#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/SceneObject.h"
#include "Scripts/Decoration/DecorationsController.h"
#include "Scripts/EdgeMaking/EdgeMakingController.h"

// The house model's root. The level set-up places the level's pool under PoolHolder.
class HouseController : public Engine::Component {
public:
    // Content references objects, not transforms: the holder's object stands for its transform.
    Engine::Ref<Engine::SceneObject> PoolHolder;
    // Where the house's decorations stand; none on a house without decorating.
    Engine::Ref<::DecorationsController> DecorationsController;
    // Hands the chosen edge style to the pool's stones.
    Engine::Ref<::EdgeMakingController> EdgeMakingController;
};
