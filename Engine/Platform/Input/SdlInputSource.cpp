/*
 * Translates SDL events into queued pointer and focus events. HandleEvent converts the position,
 * settles the finger id and queues the result. mouseDown_ and touchFingers_ record which ids are
 * held, and AllocateFinger reads both, so they have to change with each Down or Up that is queued.
 * SetSizes supplies the scale for the positions.
 */
#include "Engine/Platform/Input/SdlInputSource.h"

#include <SDL2/SDL.h>

#include "Engine/Input/Input.h"

namespace Engine::Platform {

SdlInputSource::SdlInputSource(Input& input, glm::ivec2 drawableSize, glm::ivec2 windowSize) : input_(input) {
    SetSizes(drawableSize, windowSize);
}

void SdlInputSource::SetSizes(glm::ivec2 drawableSize, glm::ivec2 windowSize) {
    // Unusable sizes leave the last good ones in place, so FromWindow never divides by zero.
    if (drawableSize.x <= 0 || drawableSize.y <= 0 || windowSize.x <= 0 || windowSize.y <= 0) return;
    drawable_ = glm::vec2(drawableSize);
    window_ = glm::vec2(windowSize);
    input_.SetScreenSize(drawable_);
    // The safe area is worked out from the drawable size, so it is sent again after each change.
    SetSafeAreaInsets(insets_);
}

void SdlInputSource::SetSafeAreaInsets(const SafeAreaInsets& insets) {
    insets_ = insets;
    // On 1080 x 2400 with insets of 100 at the top and 50 at the bottom this is (0, 50, 1080,
    // 2250).
    input_.SetSafeArea(Rect(insets.left, insets.bottom, drawable_.x - insets.left - insets.right,
                            drawable_.y - insets.bottom - insets.top));
}

glm::vec2 SdlInputSource::FromWindow(float x, float y) const {
    // With an 800 x 600 window and a 1600 x 1200 drawable, point (100, 50) becomes (200, 1100).
    const glm::vec2 scale = drawable_ / window_;
    return {x * scale.x, drawable_.y - y * scale.y};
}

int SdlInputSource::AllocateFinger() {
    // Takes the first gap: with 0 and 2 held it returns 1.
    for (int id = 0;; ++id) {
        bool used = id == 0 && mouseDown_;
        for (const auto& [sdl, ours] : touchFingers_) used = used || ours == id;
        if (!used) return id;
    }
}

void SdlInputSource::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            // Drops repeats, and also the release of a press that was refused below, since
            // mouseDown_ stayed false for it.
            if (down == mouseDown_) return;
            // The mouse is finger 0; while a touch holds 0 it cannot press.
            if (down && touchFingers_.size() > 0 && AllocateFinger() != 0) return;
            mouseDown_ = down;
            input_.QueueEvent({down ? PointerEventType::Down : PointerEventType::Up, 0,
                               FromWindow(float(e.button.x), float(e.button.y))});
            return;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            input_.QueueEvent({mouseDown_ ? PointerEventType::Move : PointerEventType::Hover, 0,
                               FromWindow(float(e.motion.x), float(e.motion.y))});
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Touch coordinates are normalised to the window, y down.
            const glm::vec2 at{e.tfinger.x * drawable_.x, drawable_.y - e.tfinger.y * drawable_.y};
            const std::int64_t key = static_cast<std::int64_t>(e.tfinger.fingerId);
            auto it = touchFingers_.find(key);
            if (e.type == SDL_FINGERDOWN) {
                // A second down for a finger already held is ignored, so it keeps its id.
                if (it != touchFingers_.end()) return;
                const int id = AllocateFinger();
                touchFingers_[key] = id;
                input_.QueueEvent({PointerEventType::Down, id, at});
            } else if (it != touchFingers_.end()) {
                // Copied before the erase, which invalidates the iterator; the id is then free for
                // the next finger.
                const int id = it->second;
                if (e.type == SDL_FINGERUP) touchFingers_.erase(it);
                input_.QueueEvent({e.type == SDL_FINGERUP ? PointerEventType::Up : PointerEventType::Move, id, at});
            }
            return;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                // The lookup gives null when the window no longer exists, and the old sizes then
                // stay.
                SDL_Window* w = SDL_GetWindowFromID(e.window.windowID);
                if (!w) return;
                int ww = 0, wh = 0, dw = 0, dh = 0;
                SDL_GetWindowSize(w, &ww, &wh);
                SDL_GL_GetDrawableSize(w, &dw, &dh);
                SetSizes({dw, dh}, {ww, wh});
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                input_.QueueFocus(false);
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_RESTORED) {
                input_.QueueFocus(true);
            }
            return;
        default:
            return;
    }
}

}  // namespace Engine::Platform
