#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Render/Renderer.h"
#include "Scripts/Pool/PoolEdgeOutline.h"
#include "Scripts/PoolFilling/PoolFillingController.h"

// Root of the pool model: the phases find it on the blackboard and reach the pieces they work
// on through it. Every field is set in the pool template.
class PoolController : public Engine::Component {
public:
    // The ground cover over the pool area.
    Engine::Ref<Engine::Renderer> PoolTopRenderer;
    Engine::Ref<Engine::Renderer> PoolBottomRenderer;
    Engine::Ref<Engine::Renderer> PoolSidesRenderer;
    Engine::Ref<::PoolFillingController> PoolFillingController;

    void SetTopEnabled(bool enabled);
    void SetOutlineEnabled(bool enabled);

    PoolEdgeOutline* GetEdgeOutline() const { return edgeOutline.Get(); }

protected:
    void OnCreate() override;

private:
    Engine::Ref<PoolEdgeOutline> edgeOutline;
};
