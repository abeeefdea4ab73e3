#pragma once
#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

union SDL_Event;
struct SDL_Window;

namespace Engine::Platform {

struct WindowOptions {
    std::string title = "Lidoro";
    int width = 540;
    int height = 960;
    bool hidden = false;  // offscreen renders and screenshots
    bool vsync = true;
};

// The game window with an OpenGL 3.3 core context. Resizable and high-DPI aware.
class Window {
public:
    // Throws std::runtime_error naming the cause when SDL or the GL context cannot start.
    explicit Window(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Handles pending events; returns false once the player closed the window.
    bool PumpEvents();
    void SwapBuffers();

    // Size of the GL drawable in pixels (larger than the window size on high-DPI screens).
    glm::ivec2 GetDrawableSize() const;
    // Size of the window in screen points (what mouse coordinates are measured in).
    glm::ivec2 GetWindowSize() const;
    const std::string& GetRendererName() const { return renderer_; }

    // Listeners receive every SDL event before the window handles it (input sources, overlays).
    using EventHandler = std::function<void(const SDL_Event&)>;
    void AddEventHandler(EventHandler handler) { handlers_.push_back(std::move(handler)); }

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::string renderer_;
    std::vector<EventHandler> handlers_;
};

}  // namespace Engine::Platform
