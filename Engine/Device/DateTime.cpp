/*
 * Converts between tick counts and calendar fields, using the chrono calendar for dates and
 * integer remainders for the time of day. Values are checked before they reach the private
 * constructor, so ticks_ stays within 0 to kMaxTicks and the getters need no checks. AddHours goes
 * through AddSeconds to AddTicks, which makes the final range test.
 */
#include "Engine/Device/DateTime.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>

namespace Engine {
namespace {

using namespace std::chrono;

constexpr std::int64_t kTicksPerDay = 24 * DateTime::kTicksPerHour;

// Days from 0001-01-01 to the epoch of sys_days (1970-01-01).
constexpr std::int64_t kEpochDays = DateTime::kUnixEpochTicks / kTicksPerDay;

// The division drops the time of day, then the day count is shifted to the 1970 epoch: tick 0
// becomes day -719162, which is 0001-01-01.
year_month_day Civil(std::int64_t ticks) {
    return year_month_day(sys_days(days(ticks / kTicksPerDay - kEpochDays)));
}

}  // namespace

DateTime DateTime::FromTicks(std::int64_t ticks) {
    if (ticks < 0 || ticks > kMaxTicks) throw std::out_of_range("ticks outside years 1-9999: " + std::to_string(ticks));
    return DateTime(ticks);
}

DateTime DateTime::FromCivil(int y, int m, int d, int hour, int minute, int second) {
    const year_month_day date{year(y), month(static_cast<unsigned>(m)), day(static_cast<unsigned>(d))};
    // Year and month are tested as plain ints because chrono stores them in narrower types, where
    // a month of 257 could read as 1 and pass. ok() rejects dates such as 30 February.
    if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1 || !date.ok() || hour < 0 || hour > 23 || minute < 0 ||
        minute > 59 || second < 0 || second > 59) {
        throw std::invalid_argument("no such date and time");
    }
    const std::int64_t dayCount = sys_days(date).time_since_epoch().count() + kEpochDays;
    return DateTime(dayCount * kTicksPerDay + (hour * 3600LL + minute * 60LL + second) * kTicksPerSecond);
}

DateTime DateTime::AddTicks(std::int64_t delta) const {
    // The upper limit is tested by subtraction because ticks_ + delta could overflow before it was
    // compared.
    if ((delta > 0 && ticks_ > kMaxTicks - delta) || (delta < 0 && ticks_ < -delta)) {
        throw std::out_of_range("date and time outside years 1-9999");
    }
    return DateTime(ticks_ + delta);
}

DateTime DateTime::AddSeconds(double seconds) const {
    const double delta = std::round(seconds * static_cast<double>(kTicksPerSecond));
    // Must come before the cast: converting NaN, infinity or a double too large for the integer
    // type is undefined.
    if (!std::isfinite(delta) || std::fabs(delta) > static_cast<double>(kMaxTicks)) {
        throw std::out_of_range("date and time outside years 1-9999");
    }
    return AddTicks(static_cast<std::int64_t>(delta));
}

DateTime DateTime::AddHours(double hours) const { return AddSeconds(hours * 3600.0); }

int DateTime::Year() const { return static_cast<int>(Civil(ticks_).year()); }
int DateTime::Month() const { return static_cast<int>(static_cast<unsigned>(Civil(ticks_).month())); }
int DateTime::Day() const { return static_cast<int>(static_cast<unsigned>(Civil(ticks_).day())); }
// Each field takes the remainder within the larger unit, then divides by its own. At 01:30 the
// day's remainder is 54,000,000,000 ticks, giving hour 1 and minute 30.
int DateTime::Hour() const { return static_cast<int>(ticks_ % kTicksPerDay / kTicksPerHour); }
int DateTime::Minute() const { return static_cast<int>(ticks_ % kTicksPerHour / (60 * kTicksPerSecond)); }
int DateTime::Second() const { return static_cast<int>(ticks_ % (60 * kTicksPerSecond) / kTicksPerSecond); }

std::string DateTime::ToString() const {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", Year(), Month(), Day(), Hour(), Minute(), Second());
    return buffer;
}

}  // namespace Engine
