#pragma once
#include <functional>
#include <string>

#include "Engine/Routines/Routine.h"
#include "Kerno/SingletonBehaviour.h"

namespace Ombrix::Kerno::LocalNotifications {
class GameNotificationsManager;
}

namespace Ombrix::Corvel::RetentionNotifications {

class RetentionNotificationsSettings;

// Schedules the reminders that bring the player back after hours away. Each run of the routine
// replaces every reminder with a fresh one counted from now. Created before the first scene when
// notifications are switched on.
class RetentionNotificationsManager : public Kerno::SingletonBehaviour<RetentionNotificationsManager> {
public:
    using Resolver = std::function<std::string(const std::string&)>;

    Engine::Routine ScheduleNotificationsCoroutine();
    void InitializeNotifications(const std::string& channelId, Kerno::LocalNotifications::GameNotificationsManager& gameNotificationsManager,
                                 const RetentionNotificationsSettings& settings, const Resolver& resolveTitleFunc,
                                 const Resolver& resolveBodyFunc);
};

}  // namespace Ombrix::Corvel::RetentionNotifications
