/*
 * Holds the authored settings of one notification channel and offers read access to them. The
 * desktop platform hands only the id and the name to its notification center.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Content/Asset.h"
#include "Kerno/LocalNotifications/NotificationStyle.h"
#include "Kerno/LocalNotifications/PrivacyMode.h"

namespace Ombrix::Kerno::LocalNotifications {

// A notification channel as designers author it (under "Data/Notification Channels").
class GameNotificationChannel : public Engine::Asset {
public:
    static constexpr const char* Location = "Data/Notification Channels";

    // Notifications name their channel by this id, and the default channel's id is used when the
    // sender gives none, so it should be distinct for each channel.
    std::string id;
    std::string channelName;
    std::string description;
    // The initial values from here on apply to a channel whose content leaves the field out.
    bool showsBadge = true;
    bool showLights = false;
    bool vibrates = true;
    bool highPriority = false;
    NotificationStyle style = NotificationStyle::Popup;
    PrivacyMode privacy = PrivacyMode::Public;
    std::vector<std::int64_t> vibrationPattern;

    const std::string& Id() const { return id; }
    const std::string& Name() const { return channelName; }
    const std::string& Description() const { return description; }
    bool ShowsBadge() const { return showsBadge; }
    bool ShowLights() const { return showLights; }
    bool Vibrates() const { return vibrates; }
    bool HighPriority() const { return highPriority; }
    NotificationStyle Style() const { return style; }
    PrivacyMode Privacy() const { return privacy; }
    const std::vector<std::int64_t>& VibrationPattern() const { return vibrationPattern; }
};

}  // namespace Ombrix::Kerno::LocalNotifications
