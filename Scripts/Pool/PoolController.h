#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Render/Renderer.h"
#include "Scripts/Concrete/ConcreteController.h"
#include "Scripts/Digging/DiggingTutorial.h"
#include "Scripts/MeshMorphing/ShapeMorpher.h"
#include "Scripts/Pool/PoolEdgeOutline.h"
#include "Scripts/PoolFilling/PoolFillingController.h"
#include "Scripts/TileLaying/PaintController.h"

// Root of the pool model: the phases find it on the blackboard and reach the pieces they work
// on through it. Every field is set in the pool template.
class PoolController : public Engine::Component {
public:
    // Digging deforms the pit mesh through it.
    Engine::Ref<::ShapeMorpher> ShapeMorpher;
    // The ground cover over the pool area. While digging it is the dirt that is dug, and it
    // forms the pit's walls itself: the tiled sides and floor stay hidden until digging is over,
    // so no tile shows through half-dug dirt.
    Engine::Ref<Engine::Renderer> PoolTopRenderer;
    Engine::Ref<Engine::Renderer> PoolBottomRenderer;
    Engine::Ref<Engine::Renderer> PoolSidesRenderer;
    Engine::Ref<::PoolFillingController> PoolFillingController;
    Engine::Ref<::DiggingTutorial> DiggingTutorial;
    // The concrete phase shows the poured concrete on the floor and walls through it.
    Engine::Ref<::ConcreteController> ConcreteController;
    // Tile laying paints floor and walls through it.
    Engine::Ref<::PaintController> PaintController;

    void SetTopEnabled(bool enabled);
    void SetOutlineEnabled(bool enabled);
    // Shows or hides the tiled sides and floor.
    void SetPitTilesEnabled(bool enabled);
    void ShowDiggingTutorial();
    void HideDiggingTutorial();

    PoolEdgeOutline* GetEdgeOutline() const { return edgeOutline.Get(); }

protected:
    void OnCreate() override;

private:
    Engine::Ref<PoolEdgeOutline> edgeOutline;
};
