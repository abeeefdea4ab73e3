#pragma once
#include <glm/vec2.hpp>

namespace Engine {

enum class PointerEventType { Down, Move, Up, Cancel, Hover };

const char* ToString(PointerEventType type);
// Parses "down", "move", "up", "cancel" or "hover"; false on anything else.
bool ParsePointerEventType(const char* text, PointerEventType& out);

// A raw finger event as a source (SDL, an input script) reports it. Screen pixels, y up.
// Hover moves the pointer without a finger down (a mouse over the window).
struct PointerEvent {
    PointerEventType type = PointerEventType::Down;
    int fingerId = 0;
    glm::vec2 position{0.0f};

    friend bool operator==(const PointerEvent&, const PointerEvent&) = default;
};

}  // namespace Engine
