#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace Engine {

// One notification as the desktop's notification store keeps it.
struct DesktopNotificationRecord {
    std::int32_t id = 0;
    std::string channel;
    std::string title;
    std::string body;
    std::string data;
    std::optional<std::int32_t> badge;
    std::string smallIcon;
    std::string largeIcon;
    bool autoCancel = true;
    std::int64_t fireTicks = 0;  // local time, DateTime ticks

    friend bool operator==(const DesktopNotificationRecord&, const DesktopNotificationRecord&) = default;
};

}  // namespace Engine
