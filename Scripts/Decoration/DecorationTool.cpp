/*
 * Turns a held touch into placing or erasing on the decorations controller. Choosing a decoration
 * and erasing exclude each other, so each switch sets the ghosts, the erase marks and the flag
 * together. The update polls the input and raises an event when the controller reports a change.
 * Without a controller nothing happens.
 */
#include "Scripts/Decoration/DecorationTool.h"

#include "Engine/Content/TypeBuilder.h"
#include "Kerno/SafeArea/SafeAreaInput.h"

ENGINE_CONTENT_TYPE(DecorationTool) { type.Base<Engine::Component>(); }

void DecorationTool::SetDecoration(std::shared_ptr<Decoration> decoration) {
    DecorationsController* controller = decorationsController.Get();
    // A selection that went away leaves erase mode as it is.
    if (controller == nullptr || (eraseMode && !decoration)) return;
    controller->ShowDecoration(std::move(decoration));
    controller->ShowEraseMark(false);
    eraseMode = false;
}

void DecorationTool::SetEraseMode() {
    DecorationsController* controller = decorationsController.Get();
    if (controller == nullptr) return;
    controller->ShowDecoration(nullptr, nullptr);
    controller->ShowEraseMark(true);
    eraseMode = true;
}

void DecorationTool::Restart() {
    DecorationsController* controller = decorationsController.Get();
    if (controller == nullptr) return;
    controller->ShowDecoration(nullptr, nullptr);
    controller->ShowEraseMark(false);
    eraseMode = false;
}

std::vector<DecorationAsset*> DecorationTool::GetPlacedDecorations() const {
    const DecorationsController* controller = decorationsController.Get();
    return controller ? controller->GetPlacedDecorations() : std::vector<DecorationAsset*>{};
}

// The flag outlives the frame of the press, so one drag can act at many places. The frame of the
// release returns early and changes nothing.
void DecorationTool::OnUpdate() {
    DecorationsController* controller = decorationsController.Get();
    if (controller == nullptr) return;
    auto& input = Ombrix::Kerno::SafeArea::SafeAreaInput::Get();
    if (input.MouseDown(true)) mouseDown = true;
    if (input.MouseUp(true)) {
        mouseDown = false;
        return;
    }
    if (!mouseDown) return;
    const glm::vec3 at = input.MousePosition();
    if (eraseMode) {
        // One call removes at most one decoration, so overlapping ones go in successive frames.
        if (controller->EraseDecoration({at.x, at.y})) OnDecorationErased.Invoke();
    } else if (controller->PlaceDecoration({at.x, at.y})) {
        OnDecorationPlaced.Invoke();
    }
}
