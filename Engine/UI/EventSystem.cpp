/*
 * Answers pointer queries by handing screen points to UICanvasSystem and taking the first hit. No
 * result is stored, so each query raycasts afresh.
 */
#include "Engine/UI/EventSystem.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Input/Input.h"
#include "Engine/UI/Graphic.h"

namespace Engine {

EventSystem* EventSystem::Current() { return Runtime::Current().GetScenes().FindFirst<EventSystem>(); }

std::vector<UIRaycastResult> EventSystem::RaycastAll(glm::vec2 screenPoint) const {
    return Runtime::Current().GetService<UICanvasSystem>().Raycast(screenPoint);
}

SceneObject* EventSystem::Pick(glm::vec2 screenPoint) const {
    auto hits = RaycastAll(screenPoint);
    // Relies on Raycast returning the topmost hit first.
    return hits.empty() ? nullptr : hits.front().graphic->GetSceneObject();
}

bool EventSystem::IsPointerOverUI(int fingerId) const {
    const Touch* t = Runtime::Current().GetService<Input>().FindTouch(fingerId);
    // A finger without a touch counts as not over the UI.
    return t && Pick(t->position) != nullptr;
}

bool EventSystem::IsPointerOverUI() const {
    return Pick(Runtime::Current().GetService<Input>().GetPointerPosition()) != nullptr;
}

}  // namespace Engine
