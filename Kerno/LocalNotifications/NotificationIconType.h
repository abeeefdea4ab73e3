/*
 * Tells the small notification icon apart from the large one.
 */
#pragma once
#include <cstdint>

namespace Ombrix::Kerno::LocalNotifications {

enum class NotificationIconType : std::int32_t { Small = 0, Large = 1 };

}  // namespace Ombrix::Kerno::LocalNotifications
