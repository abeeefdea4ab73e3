#pragma once
#include <cstdint>

namespace Ombrix::Kerno::LocalNotifications {

// A channel's lock-screen visibility, handed to the platform.
enum class PrivacyMode : std::int32_t { Secret = -1, Private = 0, Public = 1 };

}  // namespace Ombrix::Kerno::LocalNotifications
