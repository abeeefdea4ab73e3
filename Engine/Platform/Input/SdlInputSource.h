#pragma once
#include <cstdint>
#include <map>

#include <glm/vec2.hpp>

union SDL_Event;

namespace Engine {
class Input;
}

namespace Engine::Platform {

// Insets of the unobstructed screen area, in pixels from each edge (a notch at the top, rounded
// corners). The desktop has none; set them to try a phone's layout on the desktop.
struct SafeAreaInsets {
    float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
};

// Turns SDL events into the input service's pointer events: the left mouse button is finger 0,
// touch-screen fingers take the lowest free finger ids (as phones number them). Mouse events
// that SDL synthesises from touches are skipped, so a touch is never counted twice. Window
// coordinates (y down, in window points) become drawable pixels with y up. Window size changes
// update the screen size and the safe area; losing focus or being minimised is a focus loss,
// regaining focus or being restored a focus gain.
class SdlInputSource {
public:
    // `drawableSize` and `windowSize`: the window's drawable size in pixels and its size in points.
    SdlInputSource(Input& input, glm::ivec2 drawableSize, glm::ivec2 windowSize);

    void HandleEvent(const SDL_Event& event);

    void SetSafeAreaInsets(const SafeAreaInsets& insets);
    const SafeAreaInsets& GetSafeAreaInsets() const { return insets_; }

private:
    void SetSizes(glm::ivec2 drawableSize, glm::ivec2 windowSize);
    glm::vec2 FromWindow(float x, float y) const;  // window points -> pixels, y up
    int AllocateFinger();

    Input& input_;
    glm::vec2 drawable_{1.0f};
    glm::vec2 window_{1.0f};
    SafeAreaInsets insets_;
    std::map<std::int64_t, int> touchFingers_;  // SDL finger id -> our finger id
    bool mouseDown_ = false;
};

}  // namespace Engine::Platform
