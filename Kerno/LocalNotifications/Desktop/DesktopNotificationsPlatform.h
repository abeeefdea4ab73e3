#pragma once
#include <string>

#include "Kerno/LocalNotifications/IGameNotificationsPlatform.h"

namespace Engine {
class DesktopNotificationCenter;
struct DesktopNotificationRecord;
}

namespace Ombrix::Kerno::LocalNotifications {
class GameNotificationsSettings;
}

namespace Ombrix::Kerno::LocalNotifications::Desktop {

class DesktopGameNotification;

// The notification platform of the desktop: the engine's desktop notification store stands in for
// the phone's notification service.
class DesktopNotificationsPlatform : public IGameNotificationsPlatform {
public:
    // Registers every channel of the settings (the default one too, if the list lacks it). Throws
    // std::invalid_argument when the settings have no default channel.
    DesktopNotificationsPlatform(const GameNotificationsSettings& settings, Engine::DesktopNotificationCenter& center);
    ~DesktopNotificationsPlatform() override;
    DesktopNotificationsPlatform(const DesktopNotificationsPlatform&) = delete;
    DesktopNotificationsPlatform& operator=(const DesktopNotificationsPlatform&) = delete;

    std::shared_ptr<IGameNotification> CreateNotification() override;
    // Throws std::invalid_argument for a notification of another platform.
    void ScheduleNotification(IGameNotification& gameNotification) override;
    void CancelNotification(std::int32_t notificationId) override;
    void DismissNotification(std::int32_t notificationId) override;
    void CancelAllScheduledNotifications() override;
    void DismissAllDisplayedNotifications() override;
    std::shared_ptr<IGameNotification> GetLastNotification() override;
    void OnForeground() override {}
    void OnBackground() override {}

    const std::string& DefaultChannelId() const { return defaultChannelId; }

private:
    static std::shared_ptr<IGameNotification> Wrap(const Engine::DesktopNotificationRecord& record);

    Engine::DesktopNotificationCenter& center;
    std::string defaultChannelId;
};

}  // namespace Ombrix::Kerno::LocalNotifications::Desktop
