#pragma once
#include <chrono>
#include <functional>

namespace Engine::Platform {

// Holds the frame loop to a target rate when the swap does not wait for the display (no vsync,
// the offscreen driver, some drivers): without it such a loop runs at hundreds of frames per
// second and the software driver's memory climbs. With vsync in effect the swap already waits
// and Wait returns at once.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    // The time source and the sleep, replaceable so the schedule can be checked without waiting.
    struct Timing {
        std::function<Clock::time_point()> now;
        std::function<void(Clock::time_point)> sleepUntil;
    };
    static Timing RealTime();

    // `framesPerSecond` 0 or less: unpaced, Wait returns at once.
    explicit FramePacer(double framesPerSecond, Timing timing = RealTime());

    // A new rate takes effect from the next Wait; the same rate keeps the schedule.
    void SetRate(double framesPerSecond);

    // Sleeps until the next frame is due. A loop that fell more than a frame behind starts again
    // from now instead of hurrying to catch up.
    void Wait();

private:
    Timing timing_;
    Clock::duration period_{0};
    Clock::time_point next_{};
    bool started_ = false;
};

}  // namespace Engine::Platform
