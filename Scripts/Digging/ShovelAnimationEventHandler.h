#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"

// On the object that plays the shovel animation: the clip calls HitGround when the blade hits.
class ShovelAnimationEventHandler : public Engine::Component {
public:
    Engine::Event<> OnHitGround;

    void HitGround() { OnHitGround.Invoke(); }
};
