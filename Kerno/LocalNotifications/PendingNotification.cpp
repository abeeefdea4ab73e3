/*
 * Builds the manager's record of a notification, sharing ownership of it.
 */
#include "Kerno/LocalNotifications/PendingNotification.h"

#include <stdexcept>

namespace Ombrix::Kerno::LocalNotifications {

PendingNotification::PendingNotification(std::shared_ptr<IGameNotification> notification) : Notification(std::move(notification)) {
    // Tests the member, because the parameter has already been moved from.
    if (!Notification) throw std::invalid_argument("notification");
}

}  // namespace Ombrix::Kerno::LocalNotifications
