/*
 * Turns pointer positions into movement per frame by subtracting the position remembered from the
 * frame before.
 */
#include "Corvel/Runner/MouseDeltaInput.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Input/Input.h"

namespace Ombrix::Corvel::Runner {

void MouseDeltaInput::OnUpdate() {
    const Engine::Input& input = Engine::Runtime::Current().GetService<Engine::Input>();
    Track(input.GetPointerDown(), input.GetPointer(), input.GetPointerUp(), input.GetPointerPosition(), input.GetScreenSize());
}

void MouseDeltaInput::Track(bool pressed, bool held, bool released, glm::vec2 position, glm::vec2 screenSize) {
    // Written as a negation so that a NaN size is refused too.
    if (!(screenSize.x > 0.0f && screenSize.y > 0.0f)) {
        delta = glm::vec2(0.0f);
        return;
    }
    const glm::vec2 p = position / screenSize;
    // Anchoring at the press keeps the first held frame from jumping from the last drag's end.
    if (pressed) lastTouchPosition = p;
    if (released) delta = glm::vec2(0.0f);
    if (held) {
        // On a screen 1000 wide, moving from x 400 to 450 gives 0.45 - 0.40 = 0.05.
        delta = p - lastTouchPosition;
        lastTouchPosition = p;
    }
}

}  // namespace Ombrix::Corvel::Runner

ENGINE_CONTENT_TYPE(Ombrix::Corvel::Runner::MouseDeltaInput) { type.Base<Engine::Component>(); }
