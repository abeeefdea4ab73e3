#include "Engine/Device/LocalClock.h"

#include <chrono>
#include <ctime>
#include <stdexcept>

namespace Engine {

LocalClock::LocalClock(Runtime&) {}

DateTime LocalClock::Now() const { return pinned_ ? *pinned_ : SystemNow(); }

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
    return DateTime::FromTicks(DateTime::kUnixEpochTicks + sinceEpoch.count() +
                               static_cast<std::int64_t>(local.tm_gmtoff) * DateTime::kTicksPerSecond);
}

}  // namespace Engine
