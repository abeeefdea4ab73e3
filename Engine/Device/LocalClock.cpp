/*
 * Answers the local time from one of three sources, tried in order: a pinned moment, a start
 * moment that runs on with the runtime's unscaled time, or the system clock. Pin and StartAt each
 * clear the other's state, so at most one override is set.
 */
#include "Engine/Device/LocalClock.h"

#include <charconv>
#include <chrono>
#include <ctime>
#include <stdexcept>

#include "Engine/Core/Runtime.h"

namespace Engine {

LocalClock::LocalClock(Runtime& runtime) : runtime_(&runtime) {}

DateTime LocalClock::Now() const {
    if (pinned_) return *pinned_;
    if (runningFrom_) {
        // Counts from the reading StartAt took: started at 100.0 and read at 130.5, the clock
        // shows its start time plus 30.5 seconds.
        const double seconds = runtime_->GetTime().unscaledTime - unscaledAtStart_;
        // Past year 9999 the clock stays at its last moment rather than failing every reader.
        try {
            return runningFrom_->AddSeconds(seconds);
        } catch (const std::out_of_range&) {
            return DateTime::FromTicks(DateTime::kMaxTicks);
        }
    }
    return SystemNow();
}

void LocalClock::StartAt(DateTime time) {
    pinned_.reset();
    runningFrom_ = time;
    unscaledAtStart_ = runtime_->GetTime().unscaledTime;
}

std::optional<DateTime> LocalClock::Parse(const std::string& text) {
    // Exactly "YYYY-MM-DD HH:MM:SS".
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' || text[16] != ':') return std::nullopt;
    auto number = [&](std::size_t at, std::size_t length, int& out) {
        auto [p, ec] = std::from_chars(text.data() + at, text.data() + at + length, out);
        // from_chars stops at the first character that is not a digit, so success alone is not
        // enough: "1a" would pass as 1 without the end check.
        return ec == std::errc() && p == text.data() + at + length;
    };
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!number(0, 4, year) || !number(5, 2, month) || !number(8, 2, day) || !number(11, 2, hour) || !number(14, 2, minute) ||
        !number(17, 2, second))
        return std::nullopt;
    try {
        return DateTime::FromCivil(year, month, day, hour, minute, second);
    } catch (const std::exception&) {
        // A date that FromCivil rejects by throwing ends like badly shaped text, so callers have
        // one failure to handle.
        return std::nullopt;
    }
}

void LocalClock::AdvanceHours(double hours) {
    if (!pinned_) throw std::logic_error("only a pinned clock can be advanced");
    pinned_ = pinned_->AddHours(hours);
}

DateTime LocalClock::SystemNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto sinceEpoch = duration_cast<duration<std::int64_t, std::ratio<1, 10'000'000>>>(now.time_since_epoch());
    // The system clock counts from the Unix epoch in UTC, here in units of 100 ns. Adding the
    // zone's offset, daylight saving included, makes it local: two hours east adds 7200 *
    // kTicksPerSecond.
    return DateTime::FromTicks(DateTime::kUnixEpochTicks + sinceEpoch.count() +
                               static_cast<std::int64_t>(local.tm_gmtoff) * DateTime::kTicksPerSecond);
}

}  // namespace Engine
