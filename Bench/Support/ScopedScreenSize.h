#pragma once
// The presenter sets the cameras' screen to the window's drawable size, one value for the whole
// process. A benchmark that presents frames keeps this guard, so the headless benchmarks after it
// project onto the screen the touches come from, as before it ran.
#include <glm/vec2.hpp>

#include "Engine/Render/Camera.h"

namespace BenchSupport {

class ScopedScreenSize {
public:
    ScopedScreenSize() : saved_(Engine::Camera::GetScreenSize()) {}
    ~ScopedScreenSize() { Engine::Camera::SetScreenSize(saved_.x, saved_.y); }
    ScopedScreenSize(const ScopedScreenSize&) = delete;
    ScopedScreenSize& operator=(const ScopedScreenSize&) = delete;

private:
    glm::ivec2 saved_;
};

}  // namespace BenchSupport
