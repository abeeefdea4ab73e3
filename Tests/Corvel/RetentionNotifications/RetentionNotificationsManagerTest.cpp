/*
 * Checks that the reminders in the settings become pending local notifications and that a repeated
 * run replaces them. Each test writes the settings as JSON, starts the fixture, runs the
 * scheduling routine and then reads the manager's pending list. The cases cover ids, delivery
 * times, duplicates, title rewriting and settings that cannot be used.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "Corvel/RetentionNotifications/RetentionNotification.h"
#include "Corvel/RetentionNotifications/RetentionNotificationsManager.h"
#include "Corvel/RetentionNotifications/RetentionNotificationsStrategy.h"
#include "Engine/Content/TypeBuilder.h"
#include "Tests/Kerno/LocalNotifications/NotificationsFixture.h"

using Ombrix::Corvel::RetentionNotifications::RetentionNotification;
using Ombrix::Corvel::RetentionNotifications::RetentionNotificationsManager;

// Shouts every title; leaves bodies alone.
class ShoutingStrategy : public Ombrix::Corvel::RetentionNotifications::RetentionNotificationsStrategy {
public:
    std::string GetTitle(const std::string& title) override {
        std::string out = title;
        // The character is taken as unsigned because toupper has undefined behaviour for negative
        // values, which a plain char can hold.
        std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        return out;
    }
    std::string GetBody(const std::string& body) override { return body; }
};
ENGINE_CONTENT_TYPE(ShoutingStrategy) { type.Base<Ombrix::Corvel::RetentionNotifications::RetentionNotificationsStrategy>(); }

namespace {

class RetentionNotificationsTest : public KernoTests::NotificationsFixture {
protected:
    // The reminders are the bare list items, without brackets. Passing false for the channel
    // leaves that key out, and extra is pasted in as raw JSON, so it must begin with a comma.
    void WriteReminders(const std::string& reminders, bool channel = true, const std::string& extra = "") {
        content.Write("Resources/Settings/RetentionNotificationsSettings.json",
                      R"({"Class": "RetentionNotificationsSettings", "retentionNotifications": [)" + reminders + "]" +
                          (channel ? R"(, "retentionNotificationsChannel": "Data/Notification Channels/General")" : "") + extra + "}");
    }
    // One run of the routine, as the game starts it.
    void Schedule() {
        auto* reminders = RetentionNotificationsManager::CreateIfDoesntExist(false);
        reminders->StartRoutine(reminders->ScheduleNotificationsCoroutine());
        Step();
    }
    // Holds plain copies of the values, so the result of one run can still be compared after the
    // next run has replaced the notifications.
    struct Entry {
        std::int32_t id;
        std::string title;
        Engine::DateTime at;
    };
    // Id and delivery time are read without a check, so each pending notification must have both.
    std::vector<Entry> Pending() const {
        std::vector<Entry> out;
        for (const auto& p : manager->PendingNotifications)
            out.push_back({*p->Notification->GetId(), p->Notification->GetTitle(), *p->Notification->GetDeliveryTime()});
        return out;
    }
};

constexpr const char* kTwo =
    R"({"title": "Come back", "body": "Pools wait", "deliveryTime": 24}, {"title": "Miss you", "body": "Three days", "deliveryTime": 72})";

TEST(RetentionNotification, IdIsTheWrappingSumOfStableHashesAndHours) {
    // FNV-1a("a") + FNV-1a("") + 3, as 32 bits.
    const RetentionNotification r{"a", "", 3};
    // The first two terms add up to 0x16528c6f1, which loses its top bit in 32 bits; adding 3
    // gives 0x6528c6f4.
    EXPECT_EQ(r.Id(), static_cast<std::int32_t>(0xe40c292cu + 0x811c9dc5u + 3u));
    // One hour of difference is enough for another id, so equal texts at different times stay
    // separate reminders.
    EXPECT_NE(r.Id(), (RetentionNotification{"a", "", 4}.Id()));
}

TEST_F(RetentionNotificationsTest, EachRunReplacesTheRemindersWithFreshOnes) {
    WriteReminders(kTwo);
    Start();
    Schedule();
    const auto first = Pending();
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].id, (RetentionNotification{"Come back", "Pools wait", 24}.Id()));
    // Delivery is counted from the moment of the run, here the start of the game.
    EXPECT_EQ(first[0].at, kStart.AddHours(24));
    EXPECT_EQ(first[1].at, kStart.AddHours(72));

    Step(10);  // a second of play, then the routine again
    Schedule();
    const auto second = Pending();
    ASSERT_EQ(second.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        // The ids depend on the settings alone and stay the same, while the times move with the
        // clock. Together with the size of 2 this shows replacement rather than a second pair
        // beside the first.
        EXPECT_EQ(second[i].id, first[i].id);
        EXPECT_GT(second[i].at, first[i].at);
    }
    Background();
    // Once in the background, the notification centre also holds just the two fresh reminders.
    EXPECT_EQ(Center().Scheduled().size(), 2u);
}

TEST_F(RetentionNotificationsTest, IdenticalRemindersShareOneIdAndTheStrategyRewritesTitles) {
    content.Write("Resources/Data/Shout.json", R"({"Class": "ShoutingStrategy"})");
    WriteReminders(R"({"title": "Dig", "body": "b", "deliveryTime": 5}, {"title": "Dig", "body": "b", "deliveryTime": 5})", true,
                   R"(, "retentionNotificationsStrategy": "Data/Shout")");
    Start();
    Schedule();
    const auto pending = Pending();
    // Title, body and hours all match, so both reminders get one id and end up as a single
    // notification.
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].title, "DIG");
}

TEST_F(RetentionNotificationsTest, BadSettingsAreOneErrorEachAndScheduleNothingWrong) {
    WriteReminders(kTwo, false);
    Start();
    Schedule();
    EXPECT_EQ(log.Messages(Engine::LogLevel::Error),
              std::vector<std::string>{"Settings/RetentionNotificationsSettings.json: retentionNotificationsChannel: Must provide a retention "
                                       "notification channel in RetentionNotificationsSettings if you are planning on using retention "
                                       "notifications."});
    // Without a channel neither of the two otherwise valid reminders is scheduled.
    EXPECT_TRUE(manager->PendingNotifications.empty());

    // Clearing the log lets the second half count its own error, and the new Start goes with the
    // rewritten settings.
    log.Clear();
    WriteReminders(R"({"title": "Soon", "body": "b", "deliveryTime": 1}, {"title": "Too late", "body": "b", "deliveryTime": 48})");
    // From noon on the last day of 9999, 1 hour leads to 13:00 the same day, but 48 hours would
    // lead into year 10000. That entry, index 1 in the message, is dropped and the other is kept.
    Start(Engine::DateTime::FromCivil(9999, 12, 31, 12, 0, 0));
    Schedule();
    EXPECT_EQ(log.Messages(Engine::LogLevel::Error),
              std::vector<std::string>{"Settings/RetentionNotificationsSettings.json: retentionNotifications[1].deliveryTime: 48 hours "
                                       "from now is past year 9999; skipped"});
    const auto pending = Pending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].title, "Soon");
}

}  // namespace
