#pragma once
#include <cstdint>
#include <memory>

#include "Engine/Core/Event.h"
#include "Kerno/LocalNotifications/IGameNotification.h"

namespace Ombrix::Kerno::LocalNotifications {

// What the notifications manager needs of the operating system's notification service.
class IGameNotificationsPlatform {
public:
    virtual ~IGameNotificationsPlatform() = default;

    // A scheduled notification was delivered.
    Engine::Event<const std::shared_ptr<IGameNotification>&> NotificationReceived;

    virtual std::shared_ptr<IGameNotification> CreateNotification() = 0;
    virtual void ScheduleNotification(IGameNotification& gameNotification) = 0;
    virtual void CancelNotification(std::int32_t notificationId) = 0;
    virtual void DismissNotification(std::int32_t notificationId) = 0;
    virtual void CancelAllScheduledNotifications() = 0;
    virtual void DismissAllDisplayedNotifications() = 0;
    // The notification the player opened the game from, or none.
    virtual std::shared_ptr<IGameNotification> GetLastNotification() = 0;
    virtual void OnForeground() = 0;
    virtual void OnBackground() = 0;
};

}  // namespace Ombrix::Kerno::LocalNotifications
