#pragma once
#include <compare>
#include <cstdint>
#include <string>

namespace Engine {

// A calendar time of the local clock as 100-nanosecond ticks since 0001-01-01 00:00, the unit
// saved data stores times in. Years 1-9999.
class DateTime {
public:
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kTicksPerHour = 3600 * kTicksPerSecond;
    static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
    // 1970-01-01 00:00 in ticks.
    static constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;

    constexpr DateTime() = default;
    // Throws std::out_of_range outside years 1-9999.
    static DateTime FromTicks(std::int64_t ticks);
    // Throws std::invalid_argument for a date or time that does not exist.
    static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    std::int64_t Ticks() const { return ticks_; }
    // Throw std::out_of_range when the result leaves years 1-9999.
    DateTime AddHours(double hours) const;
    DateTime AddSeconds(double seconds) const;
    DateTime AddTicks(std::int64_t ticks) const;

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    // "YYYY-MM-DD HH:MM:SS"
    std::string ToString() const;

    friend constexpr auto operator<=>(DateTime, DateTime) = default;

private:
    constexpr explicit DateTime(std::int64_t ticks) : ticks_(ticks) {}
    std::int64_t ticks_ = 0;
};

}  // namespace Engine
