#pragma once
#include <glm/vec2.hpp>

#include "Engine/Core/Component.h"

namespace Ombrix::Corvel::Runner {

// The primary pointer's movement in this frame, as a share of the screen (1.0 is a full screen).
// Zero in the press and release frames and between drags.
class MouseDeltaInput : public Engine::Component {
public:
    glm::vec2 GetDelta() const { return delta; }

    // One frame of the pointer; OnUpdate feeds it the input service's reading. A screen without
    // size (a minimised window) gives no movement.
    void Track(bool pressed, bool held, bool released, glm::vec2 position, glm::vec2 screenSize);

protected:
    void OnUpdate() override;

private:
    glm::vec2 lastTouchPosition{0.0f};
    glm::vec2 delta{0.0f};
};

}  // namespace Ombrix::Corvel::Runner
