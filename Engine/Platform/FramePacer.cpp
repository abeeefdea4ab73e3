/*
 * Paces a loop by sleeping until a deadline that moves on by one period per frame, so a late
 * wake-up shortens the next sleep instead of adding up.
 */
#include "Engine/Platform/FramePacer.h"

#include <thread>
#include <utility>

namespace Engine::Platform {

FramePacer::Timing FramePacer::RealTime() {
    return {[] { return Clock::now(); }, [](Clock::time_point until) { std::this_thread::sleep_until(until); }};
}

FramePacer::FramePacer(double framesPerSecond, Timing timing) : timing_(std::move(timing)) { SetRate(framesPerSecond); }

void FramePacer::SetRate(double framesPerSecond) {
    const Clock::duration period = framesPerSecond > 0.0
                                       ? std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / framesPerSecond))
                                       : Clock::duration{0};
    if (period == period_) return;
    period_ = period;
    started_ = false;
}

void FramePacer::Wait() {
    if (period_.count() == 0) return;
    const Clock::time_point now = timing_.now();
    // With a 10 ms period, arriving 4 ms late keeps the schedule and sleeps 6 ms; arriving 25 ms
    // late restarts from now and sleeps 10.
    if (!started_ || now - next_ > period_) next_ = now;
    started_ = true;
    next_ += period_;
    timing_.sleepUntil(next_);
}

}  // namespace Engine::Platform
