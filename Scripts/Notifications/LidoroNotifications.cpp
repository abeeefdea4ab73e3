/*
 * Connects the notification manager's delivered and expired events to an on-screen toast built in
 * code. Both events feed one handler, which replaces a toast still showing and starts a routine
 * that removes the new one after toastSeconds. The `toast` reference is shared by building,
 * replacing and teardown. Both subscriptions are made with this component as their owner, so
 * OnDestroy can drop them by passing the same pointer.
 */
#include "Scripts/Notifications/LidoroNotifications.h"

#include "Corvel/RetentionNotifications/RetentionNotificationsManager.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Destroy.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Routines/Awaitables.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Kerno/LocalNotifications/GameNotificationsManager.h"

using Ombrix::Corvel::RetentionNotifications::RetentionNotificationsManager;
using Ombrix::Kerno::LocalNotifications::GameNotificationsManager;
using Ombrix::Kerno::LocalNotifications::PendingNotification;

ENGINE_CONTENT_TYPE(LidoroNotifications) { type.Base<Engine::Component>().Field("toastSeconds", &LidoroNotifications::toastSeconds); }

void LidoroNotifications::OnStart() {
    GameNotificationsManager* manager = GameNotificationsManager::Instance();
    if (manager == nullptr) return;  // notifications are switched off
    if (manager->Platform) {
        // The notification that opened the game is only logged; no toast is built for it.
        if (auto opened = manager->GetLastNotification()) Engine::Log::Info("Opened from notification: " + opened->GetTitle(), this);
    }
    // Due while the game is in front: delivered by the platform, or (queued) expired in the list.
    auto show = [this](const std::shared_ptr<PendingNotification>& entry) { ShowToast(*entry); };
    // The handler captures this component by raw pointer, so both subscriptions must be gone
    // before it is.
    manager->LocalNotificationDelivered.AddListener(show, this);
    manager->LocalNotificationExpired.AddListener(show, this);
    // Reached only when the first manager exists; with notifications switched off no reminder is
    // scheduled either.
    if (RetentionNotificationsManager* reminders = RetentionNotificationsManager::Instance())
        reminders->StartRoutine(reminders->ScheduleNotificationsCoroutine());
}

void LidoroNotifications::OnDestroy() {
    if (GameNotificationsManager* manager = GameNotificationsManager::Instance()) {
        manager->LocalNotificationDelivered.RemoveListeners(this);
        manager->LocalNotificationExpired.RemoveListeners(this);
    }
    if (Engine::SceneObject* shown = toast.Get()) Engine::Destroy(shown);
}

void LidoroNotifications::ShowToast(const PendingNotification& entry) {
    const std::string title = entry.Notification->GetTitle();
    Engine::Log::Info("Notification delivered: " + title, this);
    if (Engine::SceneObject* old = toast.Get()) Engine::Destroy(old);

    Engine::SceneObject* root = Engine::SceneObject::Create("NotificationToast");
    auto* canvas = root->AddComponent<Engine::Canvas>();
    canvas->sortingOrder = 100;  // above the game's own screens
    Engine::SceneObject* panel = Engine::SceneObject::Create("Panel", root);
    auto* rt = panel->AddComponent<Engine::RectTransform>();
    // The x anchors span 0.95 - 0.05 = 0.9 of the parent's width. Both y anchors sit on its top
    // edge, so 180 is the full height and -40 hangs the panel below that edge.
    rt->SetAnchors({0.05f, 1.0f}, {0.95f, 1.0f});
    rt->SetPivot({0.5f, 1.0f});
    rt->SetSizeDelta({0.0f, 180.0f});
    rt->SetAnchoredPosition({0.0f, -40.0f});
    panel->AddComponent<Engine::Image>()->SetColor(Engine::Color(0.1f, 0.15f, 0.25f, 0.9f));
    Engine::SceneObject* label = Engine::SceneObject::Create("Text", panel);
    label->AddComponent<Engine::RectTransform>()->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    auto* text = label->AddComponent<Engine::Text>();
    text->text = title + "\n" + entry.Notification->GetBody();
    text->fontSize = 40;
    text->alignment = Engine::TextAnchor::MiddleCenter;
    text->SetColor(Engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
    toast = root;
    StartRoutine(HideToastCoroutine(root));
}

// Works on the toast it was started for, not on the `toast` member. If a second toast replaces the
// first after 1 of 3 seconds, the first routine wakes to an empty reference and the second keeps
// its full time.
Engine::Routine LidoroNotifications::HideToastCoroutine(Engine::Ref<Engine::SceneObject> shown) {
    co_await Engine::WaitForRealSeconds(toastSeconds);
    if (Engine::SceneObject* o = shown.Get()) Engine::Destroy(o);
}
