#pragma once
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/GraphicRaycaster.h"

// Lets the listed raycasters take input only while the observed canvas is shown: each frame in
// which the canvas's enabled state changed, they follow it.
class GraphicRaycasterForceDisabler : public Engine::Component {
public:
    Engine::Ref<Engine::Canvas> ObservedCanvas;
    std::vector<Engine::Ref<Engine::GraphicRaycaster>> RaycastersToDisable;

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    bool lastEnabledState = false;
};
