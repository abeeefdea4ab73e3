#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Engine {

class RectTransform;
struct UICamera;

// Conversions between screen points and UI rectangles. `camera` is the camera of a canvas in
// camera mode, null for screen-space overlay canvases (whose world space is the screen's pixels).
class RectTransformUtility {
public:
    // Whether the screen point lies inside the element's rectangle.
    static bool RectangleContainsScreenPoint(RectTransform& rect, glm::vec2 screen, const UICamera* camera = nullptr);
    // The screen point in the element's local space, on the element's plane. False when the
    // point's ray misses that plane (parallel, or behind the camera).
    static bool ScreenPointToLocalPointInRectangle(RectTransform& rect, glm::vec2 screen, const UICamera* camera,
                                                   glm::vec2& local);
    static bool ScreenPointToWorldPointInRectangle(RectTransform& rect, glm::vec2 screen, const UICamera* camera,
                                                   glm::vec3& world);
    // A world point to screen pixels; without a camera the world x, y are the screen point.
    static glm::vec2 WorldToScreenPoint(const UICamera* camera, const glm::vec3& world);
};

}  // namespace Engine
