/*
 * Converts pointer event types to their lower-case names and back, matching case exactly.
 */
#include "Engine/Input/PointerEvent.h"

#include <cstring>

namespace Engine {

namespace {
// Indexed by the enum's value, so order and count must follow PointerEventType.
constexpr const char* kEventNames[] = {"down", "move", "up", "cancel", "hover"};
}

const char* ToString(PointerEventType type) { return kEventNames[static_cast<int>(type)]; }

bool ParsePointerEventType(const char* text, PointerEventType& out) {
    for (int i = 0; i < 5; ++i) {
        if (std::strcmp(text, kEventNames[i]) == 0) {
            out = static_cast<PointerEventType>(i);
            return true;
        }
    }
    return false;
}

}  // namespace Engine
