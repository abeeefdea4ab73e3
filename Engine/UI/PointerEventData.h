#pragma once
#include <glm/vec2.hpp>

#include "Engine/Core/Ref.h"
#include "Engine/Core/SceneObject.h"

namespace Engine {

// One pointer's event as UI handlers receive it. Positions are screen pixels, y up.
struct PointerEventData {
    int pointerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};          // since the previous frame
    glm::vec2 pressPosition{0.0f};
    Ref<SceneObject> pressTarget;    // the object that received the press
    Ref<SceneObject> hitObject;      // the topmost UI element under the pointer now
    bool dragging = false;
};

}  // namespace Engine
