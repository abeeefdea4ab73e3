/*
 * Starts SDL's video and event subsystems, opens a window with a GL context and passes events on
 * to registered handlers. The constructor acquires subsystems, window and context in that order.
 * Before each throw it releases by hand what it already holds, because the destructor does not run
 * for an object whose constructor threw. In normal use the destructor releases the same three in
 * reverse order.
 */
#include "Engine/Platform/Window.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <stdexcept>

namespace Engine::Platform {

Window::Window(const WindowOptions& options) {
    // A hidden window on a machine without a display still renders, through the offscreen driver.
    if (options.hidden && !std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("cannot start the video system: ") + SDL_GetError());
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                               options.height, flags);
    if (!window_) {
        // The text is copied before the cleanup, because further SDL calls may overwrite it.
        std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("cannot open a window: " + why);
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        std::string why = SDL_GetError();
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("OpenGL 3.3 core is not available: " + why);
    }
    // Epoxy encodes the version as ten times the major number plus the minor, so 3.3 is 33. The
    // query needs a current context, which SDL_GL_CreateContext has just provided.
    if (epoxy_gl_version() < 33) {
        SDL_GL_DeleteContext(context_);
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("OpenGL 3.3 core is not available (found " + std::to_string(epoxy_gl_version()) + ")");
    }
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    // glGetString may return null, and building a std::string from null is undefined, hence the
    // fallback name.
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    renderer_ = renderer ? renderer : "unknown";
}

Window::~Window() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Drains the whole queue even after a close request, so handlers still see the events behind it. A
// handler must not add another handler during its call: growing the vector would invalidate the
// iterators of this loop.
bool Window::PumpEvents() {
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        for (auto& h : handlers_) h(e);
        if (e.type == SDL_QUIT) open = false;
        // SDL_QUIT follows the closing of the last window, so the window's own close event is
        // checked as well.
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
    }
    return open;
}

void Window::SwapBuffers() { SDL_GL_SwapWindow(window_); }

glm::ivec2 Window::GetDrawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

glm::ivec2 Window::GetWindowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

}  // namespace Engine::Platform
