#pragma once
// Wall-clock timing for benchmarks that report manual times.
#include <chrono>

namespace BenchSupport {

using Clock = std::chrono::steady_clock;

inline double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

}  // namespace BenchSupport
