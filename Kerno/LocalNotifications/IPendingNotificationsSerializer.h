#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "Kerno/LocalNotifications/IGameNotification.h"
#include "Kerno/LocalNotifications/IGameNotificationsPlatform.h"
#include "Kerno/LocalNotifications/PendingNotification.h"

namespace Ombrix::Kerno::LocalNotifications {

// Where the pending notifications are kept between runs.
class IPendingNotificationsSerializer {
public:
    virtual ~IPendingNotificationsSerializer() = default;
    // False when they could not be saved (the failure is logged).
    virtual bool Serialize(const std::vector<std::shared_ptr<PendingNotification>>& notifications) = 0;
    // Nothing when nothing was saved (or what was saved could not be read; that is logged).
    virtual std::optional<std::vector<std::shared_ptr<IGameNotification>>> Deserialize(IGameNotificationsPlatform& platform) = 0;
};

}  // namespace Ombrix::Kerno::LocalNotifications
