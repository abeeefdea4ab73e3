#pragma once
#include <optional>

#include <glm/vec2.hpp>

#include "Engine/Core/Component.h"
#include "Engine/UI/UICamera.h"

namespace Engine {

enum class CanvasRenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

// The root of a UI tree. A root canvas (one without a canvas above it) sizes its RectTransform
// to the screen divided by its scale factor, and places it:
// - overlay: over the screen, so its world space is screen pixels (origin bottom-left, y up);
// - camera: facing the camera at `planeDistance`, filling its view. A camera-mode canvas without
//   a camera behaves as an overlay.
// Overlay canvases draw and take hits above camera canvases; then higher sorting orders are on
// top, then later elements in the hierarchy. A nested canvas uses its parent's order unless it
// overrides sorting. A disabled canvas hides, and stops hits on, everything under it.
class Canvas : public Component {
public:
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    std::optional<UICamera> worldCamera;
    float planeDistance = 100.0f;
    int sortingOrder = 0;
    bool overrideSorting = false;

    bool IsRootCanvas() const;
    Canvas* GetRootCanvas();
    int GetEffectiveSortingOrder();
    bool IsOverlay() { return GetEffectiveCamera() == nullptr; }
    // The camera that turns screen points into this canvas's space, or null for an overlay.
    const UICamera* GetEffectiveCamera();
    // Screen pixels per canvas unit (the scaler's factor, 1 without one).
    float GetScaleFactor();

    // Sizes and places a root canvas for the screen (the UI system calls it each frame).
    void UpdateRoot(glm::vec2 screenSize);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float scaleFactor_ = 1.0f;
};

}  // namespace Engine
