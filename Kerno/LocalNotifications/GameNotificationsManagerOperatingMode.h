#pragma once
#include <cstdint>

namespace Ombrix::Kerno::LocalNotifications {

// How the notifications manager behaves around foregrounding and backgrounding; combinable flags.
enum class GameNotificationsManagerOperatingMode : std::int32_t {
    NoQueue = 0,                  // schedule every notification with the platform at once
    Queue = 1,                    // hand future-dated ones to the platform only on backgrounding
    ClearOnForegrounding = 2,     // cancel every scheduled notification on foregrounding
    QueueAndClear = 3,
    RescheduleAfterClearing = 4,  // after clearing, schedule the saved future ones again
    QueueClearAndReschedule = 7,
};

constexpr bool HasFlag(GameNotificationsManagerOperatingMode mode, GameNotificationsManagerOperatingMode flag) {
    return (static_cast<std::int32_t>(mode) & static_cast<std::int32_t>(flag)) == static_cast<std::int32_t>(flag);
}

}  // namespace Ombrix::Kerno::LocalNotifications
