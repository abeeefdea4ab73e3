#pragma once
#include <cstdint>

namespace Ombrix::Kerno::LocalNotifications {

// A channel's importance, handed to the platform.
enum class NotificationStyle : std::int32_t { None = 0, NoSound = 2, Default = 3, Popup = 4 };

}  // namespace Ombrix::Kerno::LocalNotifications
