#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/Event.h"
#include "Engine/Routines/Routine.h"
#include "Kerno/LocalNotifications/GameNotificationsManagerOperatingMode.h"
#include "Kerno/LocalNotifications/IGameNotificationsPlatform.h"
#include "Kerno/LocalNotifications/IPendingNotificationsSerializer.h"
#include "Kerno/LocalNotifications/PendingNotification.h"
#include "Kerno/SingletonBehaviour.h"

namespace Ombrix::Kerno::LocalNotifications {

// Creates local notifications, schedules them at once or queued until the game loses focus,
// numbers queued ones' badges, reports deliveries and expiries, and keeps the pending ones across
// runs in "notifications.bin". Created before the first scene as a persistent singleton when the
// settings switch notifications on.
class GameNotificationsManager : public SingletonBehaviour<GameNotificationsManager> {
public:
    static constexpr const char* DefaultFilename = "notifications.bin";
    static constexpr double MinimumNotificationTime = 2.0;  // seconds

    Engine::Event<const std::shared_ptr<PendingNotification>&> LocalNotificationDelivered;
    Engine::Event<const std::shared_ptr<PendingNotification>&> LocalNotificationExpired;

    std::unique_ptr<IGameNotificationsPlatform> Platform;
    std::vector<std::shared_ptr<PendingNotification>> PendingNotifications;
    // The default serializer unless set before initialisation.
    std::unique_ptr<IPendingNotificationsSerializer> Serializer;
    bool Initialized = false;

    GameNotificationsManagerOperatingMode Mode() const;
    bool AutoBadging() const;
    bool InForeground() const { return inForeground; }

    // Throws std::logic_error when already initialised or when notifications are switched off.
    void Initialize();

    // Every operation below throws std::logic_error "Must call Initialize first." before Initialize.
    std::shared_ptr<IGameNotification> CreateNotification();
    std::shared_ptr<PendingNotification> ScheduleNotification(const std::shared_ptr<IGameNotification>& notification);
    void SendNotification(const std::string& title, const std::string& body, Engine::DateTime deliveryTime,
                          std::optional<std::int32_t> badgeNumber = std::nullopt, bool reschedule = false,
                          const std::string& channelId = {}, bool shouldAutoCancel = true, const std::string& smallIcon = {},
                          const std::string& largeIcon = {}, std::optional<std::int32_t> id = std::nullopt);
    void CancelNotification(std::int32_t notificationId);
    void CancelAllNotifications();
    void DismissNotification(std::int32_t notificationId);
    void DismissAllNotifications();
    std::shared_ptr<IGameNotification> GetLastNotification();
    // Nothing to ask for on the desktop: finishes at once.
    Engine::Routine AskForIOSNotificationsAuthorizationCoroutine();

    // The game gained (true) or lost (false) focus.
    void OnApplicationFocus(bool hasFocus);

    // A generated id from a time's hash: its absolute value, the highest id for the lowest int32
    // (whose absolute value does not exist).
    static std::int32_t IdFromHash(std::int32_t hash);

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void RequireInitialized() const;
    void OnForegrounding();
    void OnBackgrounding();
    void OnNotificationReceived(const std::shared_ptr<IGameNotification>& notification);
    // A fresh id from the current time's hash that no pending notification uses.
    std::int32_t GenerateId() const;
    bool IsPendingId(std::int32_t id) const;
    // A fresh notification of the platform with the fields of `n`.
    std::shared_ptr<IGameNotification> CopyOf(const IGameNotification& n);

    bool inForeground = true;
    // What the last backgrounding could not save; the next foregrounding takes it instead of the
    // file, so the next backgrounding saves it again.
    std::optional<std::vector<std::shared_ptr<IGameNotification>>> unsaved;
};

}  // namespace Ombrix::Kerno::LocalNotifications
