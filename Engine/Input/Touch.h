#pragma once
#include <glm/vec2.hpp>

namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

const char* ToString(TouchPhase phase);

// One finger as seen in the current frame. Positions are screen pixels, origin at the bottom-left
// corner, y up.
struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f};  // movement since the previous frame
    TouchPhase phase = TouchPhase::Began;

    bool IsActive() const { return phase != TouchPhase::Ended && phase != TouchPhase::Canceled; }
};

}  // namespace Engine
