#pragma once
#include <string>

#include <glm/vec2.hpp>

#include "Engine/Core/Color.h"
#include "Engine/Tween/Tween.h"

namespace Engine {

class Camera;
class CanvasGroup;
class Image;
class Material;
class RectTransform;
class ScrollRect;

// Tween shortcuts on materials, cameras and UI elements, each with its object as the target:
// they end quietly when it goes, and TweenManager::KillAll(object) stops them.
class PropertyTweens {
public:
    // Material properties by name ("_Color" is the main colour).
    static Tween MaterialColor(Material& material, const Color& end, float duration, const std::string& property = "_Color");
    static Tween MaterialFloat(Material& material, const std::string& property, float end, float duration);
    // Only the alpha of the colour property changes.
    static Tween MaterialFade(Material& material, float endAlpha, float duration, const std::string& property = "_Color");

    static Tween FieldOfView(Camera& camera, float end, float duration);

    static Tween ImageColor(Image& image, const Color& end, float duration);
    static Tween ImageFade(Image& image, float endAlpha, float duration);
    static Tween FillAmount(Image& image, float end, float duration);
    static Tween CanvasGroupFade(CanvasGroup& group, float endAlpha, float duration);

    static Tween AnchoredPosition(RectTransform& rect, const glm::vec2& end, float duration, bool snapping = false);
    static Tween AnchoredPositionX(RectTransform& rect, float end, float duration, bool snapping = false);
    static Tween AnchoredPositionY(RectTransform& rect, float end, float duration, bool snapping = false);

    // Normalised scroll positions, 0..1.
    static Tween ScrollPosition(ScrollRect& scroll, const glm::vec2& end, float duration);
    static Tween HorizontalScrollPosition(ScrollRect& scroll, float end, float duration);
    static Tween VerticalScrollPosition(ScrollRect& scroll, float end, float duration);
};

}  // namespace Engine
