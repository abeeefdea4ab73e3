#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "Engine/Device/DateTime.h"

namespace Engine {

class Runtime;

// The local wall clock (Runtime::GetService<LocalClock>()). Tests pin it to a time and move it by
// hand, so anything that depends on the date runs the same every time.
class LocalClock {
public:
    explicit LocalClock(Runtime& runtime);

    // The local time: the system's, or the pinned one.
    DateTime Now() const;
    std::int64_t NowTicks() const { return Now().Ticks(); }

    void Pin(DateTime time) {
        pinned_ = time;
        runningFrom_.reset();
    }
    // Starts the clock at `time` (a test of the next day, a replay); it then runs on with the
    // runtime's unscaled time.
    void StartAt(DateTime time);
    // Moves a pinned clock; throws std::logic_error when the clock is not pinned.
    void AdvanceHours(double hours);
    void Unpin() {
        pinned_.reset();
        runningFrom_.reset();
    }
    bool IsPinned() const { return pinned_.has_value(); }
    // "YYYY-MM-DD HH:MM:SS" as a time; nothing for text that is not one.
    static std::optional<DateTime> Parse(const std::string& text);

    // The system's local time, whatever is pinned.
    static DateTime SystemNow();

private:
    Runtime* runtime_;
    std::optional<DateTime> pinned_;
    std::optional<DateTime> runningFrom_;  // StartAt: the time at unscaledAtStart_
    double unscaledAtStart_ = 0.0;
};

}  // namespace Engine
