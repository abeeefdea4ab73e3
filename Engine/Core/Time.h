#pragma once
#include <cstdint>

namespace Engine {

struct TimeState {
    double deltaTime = 0.0;          // scaled, this frame
    double time = 0.0;               // scaled, since start
    double unscaledDeltaTime = 0.0;
    double unscaledTime = 0.0;
    double timeScale = 1.0;
    double smoothDeltaTime = 0.0;    // exponentially smoothed scaled delta
    double realtimeSinceStartup = 0.0;
    double maximumDeltaTime = 1.0 / 3.0;  // one frame never advances more than this
    std::uint64_t frameCount = 0;
};

// Time values of the current runtime's frame; zeros when no runtime exists.
class Time {
public:
    static float DeltaTime();
    static float TimeSinceStart();
    static float UnscaledDeltaTime();
    static float UnscaledTime();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static float SmoothDeltaTime();
    static float RealtimeSinceStartup();
    static std::uint64_t FrameCount();
    // Double-precision readings, for clocks that must not drift.
    static const TimeState& State();
};

}  // namespace Engine
