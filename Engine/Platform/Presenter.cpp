#include "Engine/Platform/Presenter.h"

#include <epoxy/gl.h>

namespace Engine::Platform {

Presenter::Presenter() = default;
Presenter::~Presenter() = default;

void Presenter::Render(glm::ivec2 drawableSize) {
    glViewport(0, 0, drawableSize.x, drawableSize.y);
    glClearColor(clearColor_.r, clearColor_.g, clearColor_.b, clearColor_.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

}  // namespace Engine::Platform
