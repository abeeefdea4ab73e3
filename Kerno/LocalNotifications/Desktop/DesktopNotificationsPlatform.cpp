/*
 * Connects the game's notification interface to the desktop notification center. Construction
 * registers the channels and then listens for deliveries, which are wrapped as game notifications
 * and passed on through NotificationReceived. Outgoing notifications are turned into records and
 * scheduled, and the id the center returns is kept on the notification.
 */
#include "Kerno/LocalNotifications/Desktop/DesktopNotificationsPlatform.h"

#include <stdexcept>

#include "Engine/Device/DesktopNotificationCenter.h"
#include "Kerno/LocalNotifications/Desktop/DesktopGameNotification.h"
#include "Kerno/LocalNotifications/GameNotificationsSettings.h"

namespace Ombrix::Kerno::LocalNotifications::Desktop {

DesktopNotificationsPlatform::DesktopNotificationsPlatform(const GameNotificationsSettings& settings, Engine::DesktopNotificationCenter& center)
    : center(center) {
    const auto& defaultChannel = settings.DefaultNotificationChannel();
    if (!defaultChannel) throw std::invalid_argument("Must provide a default notification channel in GameNotificationsSettings.");
    defaultChannelId = defaultChannel->Id();
    bool defaultRegistered = false;
    for (const auto& channel : settings.ChannelsToRegister()) {
        // Empty entries in the authored list are skipped.
        if (!channel) continue;
        if (channel == defaultChannel) defaultRegistered = true;
        center.RegisterChannel(channel->Id(), channel->Name());
    }
    // Notifications go to the default channel unless told otherwise, so it must exist.
    if (!defaultRegistered) center.RegisterChannel(defaultChannel->Id(), defaultChannel->Name());
    // Subscribing comes last: if an earlier step throws, the destructor does not run, and a
    // listener added before it would keep a dangling this.
    center.OnDelivered.AddListener([this](const Engine::DesktopNotificationRecord& r) { NotificationReceived.Invoke(Wrap(r)); }, this);
}

DesktopNotificationsPlatform::~DesktopNotificationsPlatform() { center.OnDelivered.RemoveListeners(this); }

std::shared_ptr<IGameNotification> DesktopNotificationsPlatform::Wrap(const Engine::DesktopNotificationRecord& record) {
    auto n = std::make_shared<DesktopGameNotification>(record, record.id, record.channel);
    // A record that comes from the center has already been scheduled there, so the wrapper must
    // say so.
    n->OnScheduled();
    return n;
}

std::shared_ptr<IGameNotification> DesktopNotificationsPlatform::CreateNotification() {
    auto n = std::make_shared<DesktopGameNotification>();
    // Presetting the channel lets a notification be scheduled without a SetGroup call.
    n->DeliveredChannel = defaultChannelId;
    return n;
}

void DesktopNotificationsPlatform::ScheduleNotification(IGameNotification& gameNotification) {
    auto* n = dynamic_cast<DesktopGameNotification*>(&gameNotification);
    if (n == nullptr) throw std::invalid_argument("Notification provided to ScheduleNotification isn't a DesktopGameNotification.");
    // ToRecord writes 0 for a missing id, so the optional goes along to show whether one was
    // chosen. The result is stored because cancelling and dismissing work by id.
    n->Id = center.Schedule(n->ToRecord(), n->Id);
    n->OnScheduled();
}

void DesktopNotificationsPlatform::CancelNotification(std::int32_t notificationId) { center.Cancel(notificationId); }
void DesktopNotificationsPlatform::DismissNotification(std::int32_t notificationId) { center.Dismiss(notificationId); }
void DesktopNotificationsPlatform::CancelAllScheduledNotifications() { center.CancelAll(); }
void DesktopNotificationsPlatform::DismissAllDisplayedNotifications() { center.DismissAll(); }

std::shared_ptr<IGameNotification> DesktopNotificationsPlatform::GetLastNotification() {
    // The result is null when the center has no launch notification.
    const auto launch = center.LaunchNotification();
    return launch ? Wrap(*launch) : nullptr;
}

}  // namespace Ombrix::Kerno::LocalNotifications::Desktop
