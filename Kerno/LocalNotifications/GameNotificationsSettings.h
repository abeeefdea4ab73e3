/*
 * Holds the project's choices for local notifications: whether they run, how they are queued, and
 * which icons and channels they use. The fields are public so that the content description can
 * bind them by member pointer, while const getters serve code that only reads. Each icon can be
 * had as a texture or as a derived name.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Engine/Render/Texture.h"
#include "Kerno/LocalNotifications/GameNotificationChannel.h"
#include "Kerno/LocalNotifications/GameNotificationsManagerOperatingMode.h"
#include "Kerno/SettingsAsset.h"

namespace Ombrix::Kerno::LocalNotifications {

class GameNotificationsSettings : public SettingsAsset<GameNotificationsSettings> {
public:
    bool isNotificationsActive = false;
    // The default is 7 = 1 | 2 | 4, so HasFlag is true for Queue, ClearOnForegrounding and
    // RescheduleAfterClearing alike.
    GameNotificationsManagerOperatingMode operatingMode = GameNotificationsManagerOperatingMode::QueueClearAndReschedule;
    bool autoBadging = true;
    bool enableCustomVibrationPatternOnAndroidNotificationChannels = false;  // carried; nothing reads it
    // May be null; the name getter then returns its fallback instead of failing.
    std::shared_ptr<Engine::Texture> notificationIconSmall;
    std::shared_ptr<Engine::Texture> notificationIconLarge;
    std::shared_ptr<GameNotificationChannel> defaultNotificationChannel;
    // The getter copies the list but not the channels, which stay shared with this asset.
    std::vector<std::shared_ptr<GameNotificationChannel>> channelsToRegister;

    bool IsNotificationsActive() const { return isNotificationsActive; }
    GameNotificationsManagerOperatingMode OperatingMode() const { return operatingMode; }
    bool AutoBadging() const { return autoBadging; }
    bool EnableCustomVibrationPatternOnAndroidNotificationChannels() const {
        return enableCustomVibrationPatternOnAndroidNotificationChannels;
    }
    const std::shared_ptr<Engine::Texture>& NotificationIconSmallTexture() const { return notificationIconSmall; }
    const std::shared_ptr<Engine::Texture>& NotificationIconLargeTexture() const { return notificationIconLarge; }
    const std::shared_ptr<GameNotificationChannel>& DefaultNotificationChannel() const { return defaultNotificationChannel; }
    // A copy: callers cannot change what is registered.
    std::vector<std::shared_ptr<GameNotificationChannel>> ChannelsToRegister() const { return channelsToRegister; }

    // "ic_" + the icon texture's name in lower case, or "ic_small_icon_missing" / "ic_large_icon_missing".
    std::string NotificationIconSmallName() const;
    std::string NotificationIconLargeName() const;
};

}  // namespace Ombrix::Kerno::LocalNotifications
