/*
 * Holds the authored reminders together with the channel and the optional text strategy used to
 * send them. The manager reads all three through the accessors when it schedules.
 */
#pragma once
#include <memory>
#include <vector>

#include "Corvel/RetentionNotifications/RetentionNotification.h"
#include "Corvel/RetentionNotifications/RetentionNotificationsStrategy.h"
#include "Kerno/LocalNotifications/GameNotificationChannel.h"
#include "Kerno/SettingsAsset.h"

namespace Ombrix::Corvel::RetentionNotifications {

class RetentionNotificationsSettings : public Kerno::SettingsAsset<RetentionNotificationsSettings> {
public:
    std::vector<RetentionNotification> retentionNotifications;
    // Required as soon as there are reminders: without it the manager logs an error and schedules
    // none.
    std::shared_ptr<Kerno::LocalNotifications::GameNotificationChannel> retentionNotificationsChannel;
    // May be null, in which case the texts go out as authored. The type is qualified because an
    // accessor below has the same name as the class.
    std::shared_ptr<RetentionNotifications::RetentionNotificationsStrategy> retentionNotificationsStrategy;

    // A copy: callers cannot change the authored list.
    std::vector<RetentionNotification> RetentionNotifications() const { return retentionNotifications; }
    const std::shared_ptr<Kerno::LocalNotifications::GameNotificationChannel>& RetentionNotificationsChannel() const {
        return retentionNotificationsChannel;
    }
    const std::shared_ptr<RetentionNotifications::RetentionNotificationsStrategy>& RetentionNotificationsStrategy() const { return retentionNotificationsStrategy; }
};

}  // namespace Ombrix::Corvel::RetentionNotifications
