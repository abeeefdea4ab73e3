#pragma once
#include <chrono>
#include <memory>

#include <glm/vec2.hpp>

#include "Engine/Core/Color.h"

union SDL_Event;

namespace Engine {
class Runtime;
}

namespace Engine::Platform {

class DebugOverlay;
class MeshCache;
class MeshPass;
class QuadBatch;
class TextureCache;
class UIPass;

// Draws the runtime's current frame into the window's GL context: every camera by depth (the
// scene's meshes, lines, sprites and labels), the UI canvases on top, then the debug overlay.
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
    // Keys for the presenter (F1 toggles the overlay).
    void HandleEvent(const SDL_Event& event);

    TextureCache& GetTextures() { return *textures_; }
    MeshCache& GetMeshes() { return *meshes_; }
    DebugOverlay& GetOverlay() { return *overlay_; }
    const MeshPass& GetMeshPass() const { return *meshPass_; }
    const UIPass& GetUIPass() const { return *uiPass_; }

private:
    Color clearColor_{0.53f, 0.75f, 0.92f, 1.0f};
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<MeshCache> meshes_;
    std::unique_ptr<QuadBatch> batch_;
    std::unique_ptr<MeshPass> meshPass_;
    std::unique_ptr<UIPass> uiPass_;
    std::unique_ptr<DebugOverlay> overlay_;
    std::chrono::steady_clock::time_point lastFrame_;
    double frameSeconds_ = 0.0;
};

}  // namespace Engine::Platform
