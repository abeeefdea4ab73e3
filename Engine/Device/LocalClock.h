#pragma once
#include <cstdint>
#include <optional>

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

    void Pin(DateTime time) { pinned_ = time; }
    // Moves a pinned clock; throws std::logic_error when the clock is not pinned.
    void AdvanceHours(double hours);
    void Unpin() { pinned_.reset(); }
    bool IsPinned() const { return pinned_.has_value(); }

    // The system's local time, whatever is pinned.
    static DateTime SystemNow();

private:
    std::optional<DateTime> pinned_;
};

}  // namespace Engine
