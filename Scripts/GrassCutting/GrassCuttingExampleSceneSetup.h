#pragma once
#include "Engine/Core/Component.h"

// Starts mowing in a scene of its own: finds the lawn and the tool, resets the tool and hands
// it the lawn.
class GrassCuttingExampleSceneSetup : public Engine::Component {
protected:
    void OnStart() override;
};
