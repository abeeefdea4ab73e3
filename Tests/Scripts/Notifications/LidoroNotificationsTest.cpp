/*
 * Plays a notification through from sending to its toast disappearing, with time moved on only by
 * Step. The order matters: the component is created before anything is sent.
 */
#include <gtest/gtest.h>

#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Text.h"
#include "Scripts/Notifications/LidoroNotifications.h"
#include "Tests/Kerno/LocalNotifications/NotificationsFixture.h"

namespace {

class LidoroNotificationsTest : public KernoTests::NotificationsFixture {};

TEST_F(LidoroNotificationsTest, DueWhilePlayingShowsAToastThatGoesAway) {
    Start();
    auto* game = Engine::SceneObject::Create("Notifications")->AddComponent<LidoroNotifications>();
    Step();
    manager->SendNotification("Pool party", "Your customer is here", kStart.AddSeconds(1));
    // Still too early: the notification is due one second after kStart.
    Step(9);
    EXPECT_EQ(game->GetToast(), nullptr);
    Step(2);
    ASSERT_NE(game->GetToast(), nullptr);
    EXPECT_TRUE(log.Contains("Notification delivered: Pool party"));
    EXPECT_NE(game->GetToast()->GetComponent<Engine::Canvas>(), nullptr);
    Engine::SceneObject* label = game->GetToast()->FindChild("Panel")->FindChild("Text");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetComponent<Engine::Text>()->text, "Pool party\nYour customer is here");
    // The cast drops any fraction of a frame, so two spare frames follow: a toastSeconds of 2
    // gives 20 + 2 = 22.
    Step(static_cast<int>(game->toastSeconds / 0.1f) + 2);
    EXPECT_EQ(game->GetToast(), nullptr);
}

}  // namespace
