#pragma once
#include <string>
#include <vector>

#include <glm/vec2.hpp>

union SDL_Event;

namespace Engine {
class Runtime;
}

namespace Engine::Platform {

class QuadBatch;
class TextureCache;

// The in-game debug panel, toggled with F1: frame time, object count, live routines and
// tweens, and every value the game published through DebugValues (the level and phase).
class DebugOverlay {
public:
    DebugOverlay(TextureCache& textures, QuadBatch& batch) : textures_(textures), batch_(batch) {}

    void HandleEvent(const SDL_Event& event);
    bool IsVisible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }

    // The panel's lines for this frame (the overlay tests read them).
    std::vector<std::string> Lines(Runtime& runtime, double frameSeconds) const;
    void Draw(Runtime& runtime, glm::ivec2 drawableSize, double frameSeconds);

private:
    TextureCache& textures_;
    QuadBatch& batch_;
    bool visible_ = false;
};

}  // namespace Engine::Platform
