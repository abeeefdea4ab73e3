#pragma once
#include <glm/vec2.hpp>

#include "Engine/Core/Color.h"

namespace Engine::Platform {

// Draws the current frame into the window's GL context.
class Presenter {
public:
    Presenter();
    ~Presenter();
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;

    void SetClearColor(const Color& c) { clearColor_ = c; }
    void Render(glm::ivec2 drawableSize);

private:
    Color clearColor_{0.53f, 0.75f, 0.92f, 1.0f};
};

}  // namespace Engine::Platform
