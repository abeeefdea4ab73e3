#pragma once
#include "Engine/Animation/Animator.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"
#include "Scripts/Digging/ShovelAnimationEventHandler.h"

// The animated shovel: digs while "IsInteracting" is on and forwards each hit of the ground.
class Shovel : public Engine::Component {
public:
    Engine::Event<> OnHitGround;

    void Dig(float digSpeed);
    void Stop();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<ShovelAnimationEventHandler> shovelAnimationEventHandler;
};
