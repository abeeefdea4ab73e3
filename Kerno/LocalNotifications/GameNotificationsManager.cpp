/*
 * Keeps the list of pending notifications and moves them between the game, the platform and the
 * saved file. In Queue mode a timed notification waits in the list while the game has focus and
 * reaches the platform when focus is lost; otherwise it is handed over at once. Losing focus also
 * saves the list, and gaining it rebuilds the list from the save, either rescheduling the entries
 * or tracking them as still scheduled. Initialize must run before the public calls, and the
 * operating mode is read afresh from the settings at each step.
 */
#include "Kerno/LocalNotifications/GameNotificationsManager.h"

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <limits>
#include <stdexcept>

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/StringHash.h"
#include "Engine/Device/DesktopNotificationCenter.h"
#include "Engine/Device/LocalClock.h"
#include "Engine/Input/Input.h"
#include "Engine/Storage/DataFolder.h"
#include "Kerno/LocalNotifications/DefaultPendingNotificationsSerializer.h"
#include "Kerno/LocalNotifications/Desktop/DesktopNotificationsPlatform.h"
#include "Kerno/LocalNotifications/GameNotificationsSettings.h"

namespace Ombrix::Kerno::LocalNotifications {
namespace {

[[maybe_unused]] const bool kGameNotificationsManagerStartup = [] {
    Engine::Runtime::RegisterStartupHook("GameNotificationsManager", [] {
        const GameNotificationsSettings* settings = GameNotificationsSettings::GlobalInstance();
        // Initialize throws when notifications are inactive, so the manager is created only after
        // the same check.
        if (settings != nullptr && settings->IsNotificationsActive()) GameNotificationsManager::CreateIfDoesntExist(true);
    });
    return true;
}();

Engine::DateTime Now() { return Engine::Runtime::Current().GetService<Engine::LocalClock>().Now(); }

bool IsBlank(const std::string& s) {
    // An empty string counts as blank too, since all_of is true for an empty range.
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
}

}  // namespace

GameNotificationsManagerOperatingMode GameNotificationsManager::Mode() const {
    const GameNotificationsSettings* s = GameNotificationsSettings::GlobalInstance();
    return s ? s->OperatingMode() : GameNotificationsManagerOperatingMode::QueueClearAndReschedule;
}

bool GameNotificationsManager::AutoBadging() const {
    const GameNotificationsSettings* s = GameNotificationsSettings::GlobalInstance();
    return s ? s->AutoBadging() : true;
}

void GameNotificationsManager::OnCreate() {
    SingletonBehaviour::OnCreate();
    // A duplicate must neither load the save nor subscribe; OnDestroy skips it in the same way.
    if (IsDuplicate()) return;
    Initialize();
    Engine::Runtime::Current().GetService<Engine::Input>().OnFocusChanged.AddListener([this](bool focus) { OnApplicationFocus(focus); },
                                                                                       this);
}

void GameNotificationsManager::OnDestroy() {
    if (IsDuplicate()) return;
    // FindService may give null here, so the listener is removed only if the input service still
    // exists.
    if (Engine::Input* input = Engine::Runtime::Current().FindService<Engine::Input>()) input->OnFocusChanged.RemoveListeners(this);
    if (Platform) {
        // The listener captures this, so it is removed before the platform is released.
        Platform->NotificationReceived.RemoveListeners(this);
        Platform.reset();
        inForeground = false;
    }
}

void GameNotificationsManager::Initialize() {
    if (Initialized) throw std::logic_error("NotificationsManager already initialized.");
    const GameNotificationsSettings* settings = GameNotificationsSettings::GlobalInstance();
    if (settings == nullptr || !settings->IsNotificationsActive())
        throw std::logic_error("Game Notifications are not active. Either you've forgotten to activate them or you have code that shouldn't run.");
    // Set before the platform is built: with bad settings the manager counts as initialized but
    // has no Platform, so later calls pass RequireInitialized and then do nothing or return null.
    Initialized = true;
    try {
        Platform = std::make_unique<Desktop::DesktopNotificationsPlatform>(
            *settings, Engine::Runtime::Current().GetService<Engine::DesktopNotificationCenter>());
    } catch (const std::invalid_argument& e) {
        // Bad settings switch notifications off; the game goes on.
        Engine::Log::Error(settings->GetPath() + ".json: defaultNotificationChannel: " + e.what() + " Notifications are off.", this);
        return;
    }
    PendingNotifications.clear();
    Platform->NotificationReceived.AddListener([this](const std::shared_ptr<IGameNotification>& n) { OnNotificationReceived(n); }, this);
    // A serializer that is already set is kept.
    if (!Serializer)
        Serializer = std::make_unique<DefaultPendingNotificationsSerializer>(Engine::DataFolder::FilePath(DefaultFilename));
    // The first load uses the same path as regaining focus, so Platform and Serializer must be in
    // place by now.
    OnForegrounding();
}

void GameNotificationsManager::RequireInitialized() const {
    if (!Initialized) throw std::logic_error("Must call Initialize first.");
}

void GameNotificationsManager::OnForegrounding() {
    PendingNotifications.clear();
    Platform->OnForeground();
    std::optional<std::vector<std::shared_ptr<IGameNotification>>> loaded;
    // A list left over from a failed save is newer than the file, so it takes precedence and is
    // used once.
    if (unsaved) {
        loaded.emplace();
        // The kept notifications are already marked as scheduled, and backgrounding would skip
        // them. A fresh copy starts unmarked and can be handed over again.
        for (const auto& n : *unsaved) loaded->push_back(CopyOf(*n));
        unsaved.reset();
    } else if (Serializer) {
        loaded = Serializer->Deserialize(*Platform);
    }
    const Engine::DateTime now = Now();
    const GameNotificationsManagerOperatingMode mode = Mode();
    if (HasFlag(mode, GameNotificationsManagerOperatingMode::ClearOnForegrounding)) {
        // Clearing comes before rescheduling; the other way round it would cancel what had just
        // been scheduled.
        Platform->CancelAllScheduledNotifications();
        if (!loaded || !HasFlag(mode, GameNotificationsManagerOperatingMode::RescheduleAfterClearing)) return;
        for (const auto& n : *loaded) {
            const auto time = n->GetDeliveryTime();
            // A notification due exactly now counts as past and is not scheduled again.
            if (!time || *time <= now) continue;
            // In this mode only entries with Reschedule set are saved, so without the flag a
            // reloaded one would be dropped from the next save.
            if (auto entry = ScheduleNotification(n)) entry->Reschedule = true;
        }
        return;
    }
    if (!loaded) return;
    // Still scheduled with the platform: tracked again as scheduled, so the next backgrounding
    // neither hands it over twice nor leaves it out of the file.
    for (const auto& n : *loaded) {
        const auto time = n->GetDeliveryTime();
        if (!time || *time <= now) continue;
        n->OnScheduled();
        PendingNotifications.push_back(std::make_shared<PendingNotification>(n));
    }
}

void GameNotificationsManager::OnUpdate() {
    if (PendingNotifications.empty() || !HasFlag(Mode(), GameNotificationsManagerOperatingMode::Queue)) return;
    const Engine::DateTime now = Now();
    // Walking backwards keeps the remaining indexes valid when the current entry is erased.
    for (std::size_t i = PendingNotifications.size(); i-- > 0;) {
        if (i >= PendingNotifications.size()) continue;  // a listener removed entries
        const auto entry = PendingNotifications[i];
        const auto time = entry->Notification->GetDeliveryTime();
        if (time && *time < now) {
            // The entry leaves the list before the listeners run, so they see it already gone; the
            // local shared pointer keeps it alive for them.
            PendingNotifications.erase(PendingNotifications.begin() + static_cast<std::ptrdiff_t>(i));
            LocalNotificationExpired.Invoke(entry);
        }
    }
}

std::shared_ptr<IGameNotification> GameNotificationsManager::CreateNotification() {
    RequireInitialized();
    return Platform ? Platform->CreateNotification() : nullptr;
}

bool GameNotificationsManager::IsPendingId(std::int32_t id) const {
    return std::any_of(PendingNotifications.begin(), PendingNotifications.end(),
                       [&](const auto& p) { return p->Notification->GetId() == id; });
}

std::int32_t GameNotificationsManager::GenerateId() const {
    const Engine::DateTime now = Now();
    char text[40];
    // The text is the date, the time and the ticks within the second divided by ten: 5 March 2024,
    // 07:08:09 with 1234567 ticks gives "240305070809123456".
    std::snprintf(text, sizeof text, "%02d%02d%02d%02d%02d%02d%06lld", now.Year() % 100, now.Month(), now.Day(), now.Hour(), now.Minute(),
                  now.Second(), static_cast<long long>(now.Ticks() % Engine::DateTime::kTicksPerSecond / 10));
    std::int32_t id = IdFromHash(Engine::StringHash::Fnv1a32Signed(text));
    // A clock that stands still (or two notifications in one tick) repeats the hash.
    while (IsPendingId(id)) id = id == std::numeric_limits<std::int32_t>::max() ? 0 : id + 1;
    return id;
}

std::int32_t GameNotificationsManager::IdFromHash(std::int32_t hash) {
    // The smallest value has no positive counterpart in 32 bits, and abs of it is undefined, so it
    // maps to 2147483647. Otherwise the sign is dropped: -5 and 5 both give 5.
    return hash == std::numeric_limits<std::int32_t>::min() ? std::numeric_limits<std::int32_t>::max() : std::abs(hash);
}

std::shared_ptr<IGameNotification> GameNotificationsManager::CopyOf(const IGameNotification& n) {
    std::shared_ptr<IGameNotification> copy = Platform->CreateNotification();
    copy->SetId(n.GetId());
    copy->SetTitle(n.GetTitle());
    copy->SetBody(n.GetBody());
    copy->SetSubtitle(n.GetSubtitle());
    copy->SetGroup(n.GetGroup());
    copy->SetData(n.GetData());
    copy->SetBadgeNumber(n.GetBadgeNumber());
    copy->SetShouldAutoCancel(n.GetShouldAutoCancel());
    // The desktop notification throws when given no time, so the setter is called only with a
    // value.
    if (const auto time = n.GetDeliveryTime()) copy->SetDeliveryTime(time);
    copy->SetSmallIcon(n.GetSmallIcon());
    copy->SetLargeIcon(n.GetLargeIcon());
    return copy;
}

std::shared_ptr<PendingNotification> GameNotificationsManager::ScheduleNotification(const std::shared_ptr<IGameNotification>& notification) {
    RequireInitialized();
    if (!notification || !Platform) return nullptr;
    // A notification without a delivery time cannot wait in the queue, so it goes to the platform
    // at once even in Queue mode.
    if (HasFlag(Mode(), GameNotificationsManagerOperatingMode::Queue) && notification->GetDeliveryTime()) {
        // A queued notification needs its id now, because cancelling and delivery look it up by
        // id; on the other branch the platform may supply one.
        if (!notification->GetId()) notification->SetId(GenerateId());
    } else {
        Platform->ScheduleNotification(*notification);
    }
    // The caller gets the same entry the list holds, so setting Reschedule on it later affects
    // what backgrounding saves.
    auto entry = std::make_shared<PendingNotification>(notification);
    PendingNotifications.push_back(entry);
    return entry;
}

void GameNotificationsManager::SendNotification(const std::string& title, const std::string& body, Engine::DateTime deliveryTime,
                                                std::optional<std::int32_t> badgeNumber, bool reschedule, const std::string& channelId,
                                                bool shouldAutoCancel, const std::string& smallIcon, const std::string& largeIcon,
                                                std::optional<std::int32_t> id) {
    std::shared_ptr<IGameNotification> n = CreateNotification();
    // There is no notification when bad settings left the manager without a platform; the request
    // is then dropped.
    if (!n) return;
    if (id) n->SetId(id);
    n->SetTitle(title);
    n->SetBody(body);
    std::string channel = channelId;
    // A channel id of spaces only is treated like an empty one and replaced by the default
    // channel's id, or by an empty string if there is none.
    if (IsBlank(channel)) {
        const GameNotificationsSettings* s = GameNotificationsSettings::GlobalInstance();
        channel = s && s->DefaultNotificationChannel() ? s->DefaultNotificationChannel()->Id() : std::string();
    }
    n->SetGroup(channel);
    n->SetDeliveryTime(deliveryTime);
    const GameNotificationsSettings* s = GameNotificationsSettings::GlobalInstance();
    // The caller's icon wins, then the one from the settings, and the fixed name is used only
    // without settings.
    n->SetSmallIcon(!smallIcon.empty() ? smallIcon : s ? s->NotificationIconSmallName() : "ic_small_icon_missing");
    n->SetLargeIcon(!largeIcon.empty() ? largeIcon : s ? s->NotificationIconLargeName() : "ic_large_icon_missing");
    n->SetShouldAutoCancel(shouldAutoCancel);
    if (badgeNumber) n->SetBadgeNumber(badgeNumber);
    if (auto entry = ScheduleNotification(n)) entry->Reschedule = reschedule;
}

void GameNotificationsManager::CancelNotification(std::int32_t notificationId) {
    RequireInitialized();
    if (!Platform) return;
    // An entry can be in the list and with the platform at the same time, so the id is cancelled
    // in both places.
    Platform->CancelNotification(notificationId);
    const auto it = std::find_if(PendingNotifications.begin(), PendingNotifications.end(),
                                 [&](const auto& p) { return p->Notification->GetId() == notificationId; });
    if (it != PendingNotifications.end()) PendingNotifications.erase(it);
}

void GameNotificationsManager::CancelAllNotifications() {
    RequireInitialized();
    if (!Platform) return;
    Platform->CancelAllScheduledNotifications();
    PendingNotifications.clear();
}

void GameNotificationsManager::DismissNotification(std::int32_t notificationId) {
    RequireInitialized();
    if (Platform) Platform->DismissNotification(notificationId);
}

void GameNotificationsManager::DismissAllNotifications() {
    RequireInitialized();
    if (Platform) Platform->DismissAllDisplayedNotifications();
}

std::shared_ptr<IGameNotification> GameNotificationsManager::GetLastNotification() {
    RequireInitialized();
    return Platform ? Platform->GetLastNotification() : nullptr;
}

// The co_return makes this a coroutine that finishes at once, so callers can wait on it without
// any effect.
Engine::Routine GameNotificationsManager::AskForIOSNotificationsAuthorizationCoroutine() { co_return; }

void GameNotificationsManager::OnApplicationFocus(bool hasFocus) {
    if (!Platform || !Initialized) return;
    inForeground = hasFocus;
    if (hasFocus) {
        OnForegrounding();
        return;
    }
    OnBackgrounding();
}

void GameNotificationsManager::OnBackgrounding() {
    Platform->OnBackground();
    const GameNotificationsManagerOperatingMode mode = Mode();
    if (HasFlag(mode, GameNotificationsManagerOperatingMode::Queue)) {
        // The minimum is given in seconds and converted to ticks to match the delivery times.
        const std::int64_t minimum = static_cast<std::int64_t>(MinimumNotificationTime * Engine::DateTime::kTicksPerSecond);
        const std::int64_t now = Now().Ticks();
        std::erase_if(PendingNotifications, [&](const auto& p) {
            const auto time = p->Notification->GetDeliveryTime();
            // Queued entries that are overdue or due too soon are dropped rather than handed over:
            // with a minimum of 2 seconds, one due in 1 second goes and one due in exactly 2
            // stays. Entries already with the platform are kept.
            return !p->Notification->IsScheduled() && time && time->Ticks() - now < minimum;
        });
        const bool anyBadge = std::any_of(PendingNotifications.begin(), PendingNotifications.end(),
                                          [](const auto& p) { return p->Notification->GetBadgeNumber().has_value(); });
        // A single badge set by hand turns automatic numbering off for the whole list.
        const bool numbered = !anyBadge && AutoBadging();
        if (numbered) {
            // Earliest first, entries without a time last, so that badge numbers rise in order of
            // delivery; equal times keep their order.
            std::stable_sort(PendingNotifications.begin(), PendingNotifications.end(), [](const auto& a, const auto& b) {
                const auto ta = a->Notification->GetDeliveryTime();
                const auto tb = b->Notification->GetDeliveryTime();
                if (!ta || !tb) return ta.has_value() && !tb.has_value();
                return *ta < *tb;
            });
            std::int32_t badge = 1;
            for (const auto& p : PendingNotifications) {
                // Entries already scheduled use up no number: if the 10:00 one is with the
                // platform, those for 11:00 and 12:00 get 1 and 2.
                if (p->Notification->GetDeliveryTime() && !p->Notification->IsScheduled()) p->Notification->SetBadgeNumber(badge++);
            }
        }
        for (std::size_t i = PendingNotifications.size(); i-- > 0;) {
            IGameNotification& n = *PendingNotifications[i]->Notification;
            // On the desktop this also marks the notification as scheduled, which the choice of
            // what to save below depends on.
            if (!n.IsScheduled()) Platform->ScheduleNotification(n);
        }
        if (numbered) {
            for (const auto& p : PendingNotifications) {
                // The desktop record has its own copy of the badge by now. A number left here
                // would look set by hand next time and stop the numbering.
                if (p->Notification->GetDeliveryTime()) p->Notification->SetBadgeNumber(std::nullopt);
            }
        }
    }
    std::vector<std::shared_ptr<PendingNotification>> toSave;
    const bool clears = HasFlag(mode, GameNotificationsManagerOperatingMode::ClearOnForegrounding);
    const bool reschedules = HasFlag(mode, GameNotificationsManagerOperatingMode::RescheduleAfterClearing);
    for (const auto& p : PendingNotifications) {
        const IGameNotification& n = *p->Notification;
        // If foregrounding clears the platform, only what it will schedule again is worth saving;
        // otherwise everything still scheduled is saved so it can be tracked again.
        if (clears ? (reschedules && p->Reschedule && n.IsScheduled() && n.GetDeliveryTime()) : n.IsScheduled()) toSave.push_back(p);
    }
    // A failed write keeps the list in memory; the next backgrounding writes it again.
    unsaved.reset();
    if (Serializer && !Serializer->Serialize(toSave)) {
        unsaved.emplace();
        // Foregrounding clears the pending list but reads this one first, so the entries survive a
        // failed write.
        for (const auto& p : toSave) unsaved->push_back(p->Notification);
    }
}

void GameNotificationsManager::OnNotificationReceived(const std::shared_ptr<IGameNotification>& notification) {
    // Deliveries that arrive without focus are ignored here, and their entries stay in the list.
    if (!inForeground || !notification) return;
    const auto id = notification->GetId();
    const auto it = std::find_if(PendingNotifications.begin(), PendingNotifications.end(),
                                 [&](const auto& p) { return p->Notification->GetId() == id; });
    if (it == PendingNotifications.end()) return;
    // The shared pointer is copied before the erase invalidates the iterator, and listeners then
    // run with the entry already removed.
    const auto entry = *it;
    PendingNotifications.erase(it);
    LocalNotificationDelivered.Invoke(entry);
}

}  // namespace Ombrix::Kerno::LocalNotifications

ENGINE_CONTENT_TYPE(Ombrix::Kerno::LocalNotifications::GameNotificationsManager) {
    // No fields are registered, so the manager's options come from the settings rather than from
    // its own content.
    type.Base<Ombrix::Kerno::SingletonBehaviour<Ombrix::Kerno::LocalNotifications::GameNotificationsManager>>();
}
