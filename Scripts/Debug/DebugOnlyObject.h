#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

class DebugManager;

// Its scene object is active exactly while debug mode is on. It keeps listening while inactive
// (so it can come back) and stops when destroyed.
class DebugOnlyObject : public Engine::Component {
protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void Apply();

    Engine::Ref<DebugManager> manager_;
};
