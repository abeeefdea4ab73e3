/*
 * Switches the visible parts of the pool model: ground cover, edge outline, pit tiles and digging
 * hint. The outline is looked up once at creation, the other parts come from content references. A
 * missing cover or outline logs an error, while missing tiles or a missing hint are passed over
 * silently.
 */
#include "Scripts/Pool/PoolController.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Scripts/Pool/PoolEdgeOutline.h"
#include "Scripts/PoolFilling/PoolFillingController.h"

ENGINE_CONTENT_TYPE(PoolController) {
    type.Base<Engine::Component>()
        .Field("ShapeMorpher", &PoolController::ShapeMorpher)
        .Field("PoolTopRenderer", &PoolController::PoolTopRenderer)
        .Field("PoolBottomRenderer", &PoolController::PoolBottomRenderer)
        .Field("PoolSidesRenderer", &PoolController::PoolSidesRenderer)
        .Field("PoolFillingController", &PoolController::PoolFillingController)
        .Field("DiggingTutorial", &PoolController::DiggingTutorial)
        .Field("ConcreteController", &PoolController::ConcreteController)
        .Field("PaintController", &PoolController::PaintController);
}

// The result is kept and not searched again, so an outline that is inactive at this moment stays
// unknown and SetOutlineEnabled reports it as missing.
void PoolController::OnCreate() {
    // First active outline on this object or below it, depth first.
    edgeOutline = GetSceneObject()->GetComponentInChildren<PoolEdgeOutline>(false);
}

void PoolController::SetTopEnabled(bool enabled) {
    Engine::Renderer* top = PoolTopRenderer.Get();
    if (top == nullptr) {
        Engine::Log::Error("PoolController has no PoolTopRenderer to switch.", this);
        return;
    }
    // Switches the whole scene object, not just the renderer component.
    top->GetSceneObject()->SetActive(enabled);
}

void PoolController::SetOutlineEnabled(bool enabled) {
    PoolEdgeOutline* outline = edgeOutline.Get();
    if (outline == nullptr) {
        // The pool template must carry an outline below its root.
        Engine::Log::Error("PoolController found no PoolEdgeOutline in the pool model.", this);
        return;
    }
    outline->SetOutlineActive(enabled);
}

void PoolController::SetPitTilesEnabled(bool enabled) {
    // Each part is checked by itself, so a model with only one of the two still switches that one.
    for (Engine::Renderer* r : {PoolSidesRenderer.Get(), PoolBottomRenderer.Get()}) {
        if (r != nullptr) r->GetSceneObject()->SetActive(enabled);
    }
}

void PoolController::ShowDiggingTutorial() {
    // The leading `::` is needed because the field of the same name hides the type inside this
    // class.
    if (::DiggingTutorial* hint = DiggingTutorial.Get()) hint->ShowDiggingTutorial();
}

void PoolController::HideDiggingTutorial() {
    if (::DiggingTutorial* hint = DiggingTutorial.Get()) hint->HideDiggingTutorial();
}
