#include "Engine/Platform/FramePacer.h"

#include <thread>

namespace Engine::Platform {

FramePacer::FramePacer(double framesPerSecond) { SetRate(framesPerSecond); }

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
    const Clock::time_point now = Clock::now();
    if (!started_ || now - next_ > period_) next_ = now;
    started_ = true;
    next_ += period_;
    std::this_thread::sleep_until(next_);
}

}  // namespace Engine::Platform
