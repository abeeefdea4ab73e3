#pragma once
#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "Engine/Core/FrameSystem.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Rect.h"

namespace Engine {

class Canvas;
class Graphic;
class Input;
class Runtime;
class SceneObject;

// How a graphic is drawn beyond its colour: greyed (by the nearest grey effect at or above
// it), with a shine band (the nearest shine effect, across that object's rectangle) and faded
// out towards the edges of the nearest soft mask.
struct UIDrawEffects {
    float grey = 0.0f;  // 0 none, 1 fully grey
    // Shine: width 0 means none. Location, width and softness are shares of the band's sweep.
    float shineLocation = 0.0f;
    float shineWidth = 0.0f;
    float shineRotation = 0.0f;  // degrees
    float shineSoftness = 1.0f;
    float shineBrightness = 0.0f;
    float shineGloss = 0.0f;
    Rect shineRect;                    // the shining object's rectangle, in its local space
    glm::mat4 shineWorldToLocal{1.0f};
    // Soft mask: a negative fade means none.
    float maskFade = -1.0f;
    Rect maskRect;
    glm::mat4 maskWorldToLocal{1.0f};
};

// A UI element under a screen point.
struct UIRaycastResult {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    int sortingOrder = 0;
    bool overlay = true;
    int depth = 0;  // drawing order inside the canvas tree; higher is drawn later (on top)
    UIDrawEffects effects;  // filled by CollectGraphics
};

// The engine's UI service (`Runtime::GetService<UICanvasSystem>()`): keeps the enabled canvases,
// and at each Input stage (after the input service) fits root canvases to the screen and runs
// content size fitters and layout groups, parents first. Raycasts answer which graphics are
// under a screen point, topmost first.
class UICanvasSystem : public FrameSystem {
public:
    explicit UICanvasSystem(Runtime& runtime);
    ~UICanvasSystem() override;
    UICanvasSystem(const UICanvasSystem&) = delete;
    UICanvasSystem& operator=(const UICanvasSystem&) = delete;

    void Register(Canvas* canvas);
    void Unregister(Canvas* canvas);
    glm::vec2 GetScreenSize() const;

    // Fits canvases and lays out now (the frame step does it at the Input stage).
    void UpdateLayout();
    // Every raycast target under the point: shown, active, enabled, not blocked by a canvas
    // group, inside its rectangle and inside every rect mask above it. Topmost first.
    std::vector<UIRaycastResult> Raycast(glm::vec2 screenPoint);

    // Graphics in drawing order for the presenter: root canvases bottom to top, each tree in
    // hierarchy order (nested canvases with their own order sorted in).
    std::vector<UIRaycastResult> CollectGraphics();

    void RunStage(FrameStage stage) override;

private:
    std::vector<Canvas*> RootCanvases() const;

    Runtime& runtime_;
    Input& input_;
    std::vector<Ref<Canvas>> canvases_;
};

}  // namespace Engine
