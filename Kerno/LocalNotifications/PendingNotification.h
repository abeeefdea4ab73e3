#pragma once
#include <memory>

#include "Kerno/LocalNotifications/IGameNotification.h"

namespace Ombrix::Kerno::LocalNotifications {

// A notification made in this run (or reloaded), as the manager keeps it.
class PendingNotification {
public:
    // Throws std::invalid_argument naming "notification" when it is missing.
    explicit PendingNotification(std::shared_ptr<IGameNotification> notification);

    bool Reschedule = false;  // schedule again after a clear on foregrounding
    std::shared_ptr<IGameNotification> Notification;
};

}  // namespace Ombrix::Kerno::LocalNotifications
