/*
 * Mirrors a canvas's enabled state onto a list of raycasters, acting only on frames where that
 * state differs from the remembered one.
 */
#include "Scripts/SceneEffects/GraphicRaycasterForceDisabler.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Log.h"

ENGINE_CONTENT_TYPE(GraphicRaycasterForceDisabler) {
    type.Base<Engine::Component>()
        .Field("ObservedCanvas", &GraphicRaycasterForceDisabler::ObservedCanvas)
        .Field("RaycastersToDisable", &GraphicRaycasterForceDisabler::RaycastersToDisable);
}

void GraphicRaycasterForceDisabler::OnCreate() {
    const Engine::Canvas* canvas = ObservedCanvas.Get();
    if (canvas == nullptr) Engine::Log::Error("GraphicRaycasterForceDisabler ObservedCanvas: not set; the raycasters are left alone.", this);
    // The starting state is only remembered, not applied: the raycasters keep their own settings
    // until the canvas first changes. A missing canvas counts as disabled here, and OnUpdate then
    // does nothing.
    lastEnabledState = canvas != nullptr && canvas->IsEnabled();
}

void GraphicRaycasterForceDisabler::OnUpdate() {
    const Engine::Canvas* canvas = ObservedCanvas.Get();
    if (canvas == nullptr || canvas->IsEnabled() == lastEnabledState) return;
    lastEnabledState = canvas->IsEnabled();
    for (const auto& r : RaycastersToDisable) {
        if (Engine::GraphicRaycaster* raycaster = r.Get()) raycaster->SetEnabled(lastEnabledState);
    }
}
