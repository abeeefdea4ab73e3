#pragma once
#include <chrono>
#include <memory>

#include <glm/vec2.hpp>

#include "Engine/Core/Color.h"
#include "Engine/Platform/Gpu/RenderFeatures.h"

union SDL_Event;

namespace Engine {
class Runtime;
}

namespace Engine::Platform {

class DebugOverlay;
class MeshCache;
class MeshPass;
class QuadBatch;
class SceneTarget;
class TextureCache;
class UIPass;

// Draws the runtime's current frame into the window's GL context: every camera by depth (the
// scene's meshes, lines, sprites and labels) into a multisampled buffer resolved into the
// window, the UI canvases on top, then the debug overlay.
// Needs a current GL 3.3 context for its whole life.
class Presenter {
public:
    Presenter();
    ~Presenter();
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;

    // Shown where no camera draws (and the whole frame when there is none).
    void SetClearColor(const Color& c) { clearColor_ = c; }
    void Render(Runtime& runtime, glm::ivec2 drawableSize);
    // Switches the costly parts of the look on and off (all on by default).
    void SetFeatures(const RenderFeatures& features);
    const RenderFeatures& GetFeatures() const { return features_; }
    // Samples per pixel the scene is drawn with (0: none, the driver offers none or they are off).
    int GetSamples(Runtime& runtime) const;
    // Keys for the presenter (F1 toggles the overlay).
    void HandleEvent(const SDL_Event& event);

    TextureCache& GetTextures() { return *textures_; }
    MeshCache& GetMeshes() { return *meshes_; }
    DebugOverlay& GetOverlay() { return *overlay_; }
    const MeshPass& GetMeshPass() const { return *meshPass_; }
    const UIPass& GetUIPass() const { return *uiPass_; }

private:
    bool Multisamples(Runtime& runtime) const;
    Color clearColor_{0.53f, 0.75f, 0.92f, 1.0f};
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<MeshCache> meshes_;
    std::unique_ptr<QuadBatch> batch_;
    std::unique_ptr<MeshPass> meshPass_;
    std::unique_ptr<SceneTarget> sceneTarget_;
    RenderFeatures features_;
    std::unique_ptr<UIPass> uiPass_;
    std::unique_ptr<DebugOverlay> overlay_;
    std::chrono::steady_clock::time_point lastFrame_;
    double frameSeconds_ = 0.0;
};

}  // namespace Engine::Platform
