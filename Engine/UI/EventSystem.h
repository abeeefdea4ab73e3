#pragma once
#include <vector>

#include <glm/vec2.hpp>

#include "Engine/Core/Component.h"
#include "Engine/UI/UICanvasSystem.h"

namespace Engine {

class SceneObject;

// The scene's UI event system: answers which UI element is under a pointer. Pointer events
// (press, release, click, drag) are dispatched by the StandaloneInputModule beside it.
class EventSystem : public Component {
public:
    // The first active event system of the loaded scenes, or null.
    static EventSystem* Current();

    // Whether the finger (the mouse is finger 0) is down or just released over a UI raycast target.
    bool IsPointerOverUI(int fingerId) const;
    // The same for the primary pointer, held or not (a mouse hovering counts).
    bool IsPointerOverUI() const;
    std::vector<UIRaycastResult> RaycastAll(glm::vec2 screenPoint) const;
    // The topmost raycast target's object under the point, or null.
    SceneObject* Pick(glm::vec2 screenPoint) const;

    // Pointer movement in pixels before a press becomes a drag.
    float dragThreshold = 10.0f;
};

}  // namespace Engine
