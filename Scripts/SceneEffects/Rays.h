#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/Image.h"

// Two light-ray images turning in opposite directions.
class Rays : public Engine::Component {
public:
    Engine::Ref<Engine::Image> Ray1;
    Engine::Ref<Engine::Image> Ray2;
    float Speed = 10.0f;  // degrees per second

protected:
    void OnUpdate() override;
};
