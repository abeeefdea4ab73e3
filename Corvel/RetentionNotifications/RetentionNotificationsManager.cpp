/*
 * Turns the authored reminders into scheduled local notifications. A startup hook creates the
 * manager if notifications are active; ScheduleNotificationsCoroutine then asks for authorization,
 * checks the settings and picks the text resolvers, and InitializeNotifications cancels and sends
 * the reminders one by one. Missing pieces end the routine early, with an error logged for a
 * missing manager or channel but silently when there are no settings or reminders.
 */
#include "Corvel/RetentionNotifications/RetentionNotificationsManager.h"

#include "Corvel/RetentionNotifications/RetentionNotificationsSettings.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Log.h"
#include "Engine/Device/LocalClock.h"
#include "Kerno/LocalNotifications/GameNotificationsManager.h"
#include "Kerno/LocalNotifications/GameNotificationsSettings.h"

namespace Ombrix::Corvel::RetentionNotifications {
namespace {

using Kerno::LocalNotifications::GameNotificationsManager;
using Kerno::LocalNotifications::GameNotificationsSettings;

// Static initialisation does no more than register the hook; the settings are looked up later,
// when the hook runs.
[[maybe_unused]] const bool kRetentionNotificationsManagerStartup = [] {
    Engine::Runtime::RegisterStartupHook("RetentionNotificationsManager", [] {
        const GameNotificationsSettings* settings = GameNotificationsSettings::GlobalInstance();
        if (settings != nullptr && settings->IsNotificationsActive()) RetentionNotificationsManager::CreateIfDoesntExist(false);
    });
    return true;
}();

}  // namespace

Engine::Routine RetentionNotificationsManager::ScheduleNotificationsCoroutine() {
    GameNotificationsManager* manager = GameNotificationsManager::Instance();
    if (manager == nullptr) {
        Engine::Log::Error("Retention notifications need the notifications manager, which is not running", this);
        co_return;
    }
    // Authorization is requested before the settings are read, so it is asked for even when no
    // reminders are authored.
    co_await manager->AskForIOSNotificationsAuthorizationCoroutine();
    const RetentionNotificationsSettings* settings = RetentionNotificationsSettings::GlobalInstance();
    if (settings == nullptr || settings->retentionNotifications.empty()) co_return;
    const auto& channel = settings->RetentionNotificationsChannel();
    if (!channel) {
        Engine::Log::Error(settings->GetPath() + ".json" +
                               ": retentionNotificationsChannel: Must provide a retention notification channel in "
                               "RetentionNotificationsSettings if you are planning on using retention notifications.",
                           this);
        co_return;
    }
    const auto& strategy = settings->RetentionNotificationsStrategy();
    Resolver title = [](const std::string& s) { return s; };
    // A copy of the pass-through resolver, used when no strategy is set.
    Resolver body = title;
    if (strategy) {
        // Captures the shared_ptr by value, so the resolver keeps the strategy alive by itself.
        title = [strategy](const std::string& s) { return strategy->GetTitle(s); };
        body = [strategy](const std::string& s) { return strategy->GetBody(s); };
    }
    InitializeNotifications(channel->Id(), *manager, *settings, title, body);
}

void RetentionNotificationsManager::InitializeNotifications(const std::string& channelId, GameNotificationsManager& gameNotificationsManager,
                                                            const RetentionNotificationsSettings& settings, const Resolver& resolveTitleFunc,
                                                            const Resolver& resolveBodyFunc) {
    // Read once, so that the reminders of one pass count from the same moment: at 10:00, a
    // deliveryTime of 24 means 10:00 tomorrow.
    const Engine::DateTime now = Engine::Runtime::Current().GetService<Engine::LocalClock>().Now();
    const auto reminders = settings.RetentionNotifications();
    // Loops by index so that an error can name the entry in the settings file.
    for (std::size_t i = 0; i < reminders.size(); ++i) {
        const RetentionNotification& r = reminders[i];
        Engine::DateTime at;
        try {
            at = now.AddHours(r.DeliveryTime());
        } catch (const std::out_of_range&) {
            Engine::Log::Error(settings.GetPath() + ".json: retentionNotifications[" + std::to_string(i) +
                                   "].deliveryTime: " + std::to_string(r.DeliveryTime()) + " hours from now is past year 9999; skipped",
                               this);
            // One date that cannot be represented costs just that reminder; the rest are still
            // scheduled.
            continue;
        }
        // Must come before the send: both use the same id, so cancelling afterwards would hit the
        // new notification. The id comes from the authored texts, not the resolved ones, so a
        // strategy that words them differently next time still replaces the old notification.
        gameNotificationsManager.CancelNotification(r.Id());
        gameNotificationsManager.SendNotification(resolveTitleFunc(r.Title()), resolveBodyFunc(r.Body()), at, std::nullopt, true, channelId,
                                                  true, {}, {}, r.Id());
    }
}

}  // namespace Ombrix::Corvel::RetentionNotifications

ENGINE_CONTENT_TYPE(Ombrix::Corvel::RetentionNotifications::RetentionNotificationsManager) {
    type.Base<Ombrix::Kerno::SingletonBehaviour<Ombrix::Corvel::RetentionNotifications::RetentionNotificationsManager>>();
}
