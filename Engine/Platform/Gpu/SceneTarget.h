#pragma once
#include <glm/vec2.hpp>

namespace Engine::Platform {

// A multisampled colour and depth buffer the cameras draw into, resolved into the window's
// framebuffer before the UI goes on top. Falls back to drawing straight into the window (with
// one info line) when the driver offers no multisampling.
class SceneTarget {
public:
    explicit SceneTarget(int samples = 4);
    ~SceneTarget();
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;

    // Samples per pixel in use: 0 when drawing straight into the window.
    int Samples() const { return samples_; }
    // Binds the buffer (made or resized to `size`) for the scene, or the window's framebuffer
    // when multisampling is off or missing. Returns the framebuffer bound.
    unsigned Begin(glm::ivec2 size, bool multisampling);
    // Resolves the samples into the window's framebuffer and binds that again.
    void Resolve();

private:
    void Release();

    int samples_ = 0;
    glm::ivec2 size_{0, 0};
    unsigned framebuffer_ = 0;
    unsigned color_ = 0;
    unsigned depth_ = 0;
    bool active_ = false;
};

}  // namespace Engine::Platform
