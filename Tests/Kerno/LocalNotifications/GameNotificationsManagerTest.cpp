/*
 * Follows local notifications from sending, through the manager's pending list, to the desktop
 * notification center and the saved file. Losing the foreground is the central moment: queued
 * notifications go to the platform and the list is written to disk; on return the mode decides
 * what is cleared and what stays pending. Tests compare these three places after each transition.
 * Settings are written before Start, and a further Start in the same test begins another run on
 * the same data folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Files/BinaryFile.h"
#include "Kerno/LocalNotifications/DefaultPendingNotificationsSerializer.h"
#include "Kerno/LocalNotifications/Desktop/DesktopGameNotification.h"
#include "Kerno/LocalNotifications/PendingNotificationsFormat.h"
#include "Tests/Kerno/LocalNotifications/NotificationsFixture.h"

using namespace KernoTests;
using Ombrix::Kerno::LocalNotifications::DefaultPendingNotificationsSerializer;
using Ombrix::Kerno::LocalNotifications::GameNotificationsManager;
using Ombrix::Kerno::LocalNotifications::IGameNotification;
using Ombrix::Kerno::LocalNotifications::PendingNotification;
using Ombrix::Kerno::LocalNotifications::PendingNotificationsFormat;

namespace {

class GameNotificationsManagerTest : public NotificationsFixture {
protected:
    // Reads the file from disk instead of asking the manager, so it shows what a next run would
    // load. A file that cannot be read gives an empty list, the same as one with no records.
    std::vector<std::shared_ptr<IGameNotification>> Saved() const {
        const auto bytes = Engine::BinaryFile::ReadAll(SavedFile());
        if (!bytes) return {};
        return PendingNotificationsFormat::Read(
            *bytes, [] { return std::make_shared<Ombrix::Kerno::LocalNotifications::Desktop::DesktopGameNotification>(); });
    }
    // Gives the first match by title, or null when the platform has none. The pointer leads into
    // the platform's list, so look it up again after each transition instead of keeping it.
    const Engine::DesktopNotificationRecord* InCenter(const std::string& title) {
        for (const auto& r : Center().Scheduled())
            if (r.title == title) return &r;
        return nullptr;
    }
    // Hours count from kStart, not from the current time: after a Start one hour later, 24 means
    // 23 hours ahead.
    void Send(const std::string& title, double hoursAhead, bool reschedule = true, std::optional<std::int32_t> badge = std::nullopt,
              const std::string& channel = {}) {
        manager->SendNotification(title, "body", kStart.AddHours(hoursAhead), badge, reschedule, channel);
    }
};

// One row of the mode table: what to send, then the expected counts in the order the focus cycle
// reaches them.
struct ModeCase {
    const char* name;
    const char* mode;
    bool reschedule;
    std::size_t afterSend;             // scheduled with the platform right after sending
    std::optional<std::int32_t> badge;  // of the platform's copy after backgrounding
    std::size_t saved;                 // records in the file after backgrounding
    std::size_t pendingAfterForeground;
    std::size_t centerAfterForeground;
    std::size_t centerAfterSecondBackground;
    std::size_t savedAfterSecondBackground;
};

// GoogleTest finds this by its name and prints the row's name in failures instead of the raw bytes
// of the struct.
void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

class NotificationModes : public GameNotificationsManagerTest, public ::testing::WithParamInterface<ModeCase> {};

// A notification for tomorrow through a background, foreground, background cycle.
TEST_P(NotificationModes, TomorrowsNotificationThroughAFocusCycle) {
    const ModeCase& c = GetParam();
    WriteSettings(c.mode);
    Start();
    Send("Tomorrow", 24, c.reschedule);
    EXPECT_EQ(Center().Scheduled().size(), c.afterSend);

    Background();
    // Every mode has handed the notification to the platform by now, even the row that does not
    // keep it afterwards.
    ASSERT_NE(InCenter("Tomorrow"), nullptr);
    EXPECT_EQ(InCenter("Tomorrow")->badge, c.badge);
    const auto saved = Saved();
    ASSERT_EQ(saved.size(), c.saved);
    for (const auto& n : saved) EXPECT_EQ(n->GetBadgeNumber(), std::nullopt) << "saved copies carry no badge";

    Foreground();
    EXPECT_EQ(manager->PendingNotifications.size(), c.pendingAfterForeground);
    EXPECT_EQ(Center().Scheduled().size(), c.centerAfterForeground);
    for (const auto& p : manager->PendingNotifications) EXPECT_EQ(p->Notification->GetTitle(), "Tomorrow");

    // The second round shows whether the notification survived the first: a kept one is scheduled
    // and saved again, a lost one stays gone.
    Background();
    EXPECT_EQ(Center().Scheduled().size(), c.centerAfterSecondBackground);
    EXPECT_EQ(Saved().size(), c.savedAfterSecondBackground);
}

// NoQueue schedules on sending, before any numbering, so its badge is empty. The queue rows
// schedule nothing until backgrounding and then get badge 1. QueueClearAndReschedule empties the
// platform on return: the kept notification stays pending and goes back at the next backgrounding
// (0, then 1), while the one sent without reschedule is never saved and is 0 in all later columns.
INSTANTIATE_TEST_SUITE_P(
    Table, NotificationModes,
    ::testing::Values(ModeCase{"NoQueue", "NoQueue", false, 1, std::nullopt, 1, 1, 1, 1, 1},
                      ModeCase{"Queue", "Queue", true, 0, 1, 1, 1, 1, 1, 1},
                      ModeCase{"QueueClearAndRescheduleKept", "QueueClearAndReschedule", true, 0, 1, 1, 1, 0, 1, 1},
                      ModeCase{"QueueClearAndRescheduleNotKept", "QueueClearAndReschedule", false, 0, 1, 0, 0, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameNotificationsManagerTest, QueuedWithinTwoSecondsIsDroppedAtBackgrounding) {
    Start();
    // The two times lie half a second either side of the two-second limit.
    manager->SendNotification("Soon", "b", kStart.AddSeconds(1.5), std::nullopt, true);
    manager->SendNotification("Later", "b", kStart.AddSeconds(2.5), std::nullopt, true);
    Background();
    EXPECT_EQ(InCenter("Soon"), nullptr);
    ASSERT_NE(InCenter("Later"), nullptr);
    // The dropped one leaves the pending list too, so it is not tried again later.
    ASSERT_EQ(manager->PendingNotifications.size(), 1u);
}

TEST_F(GameNotificationsManagerTest, BadgesNumberByTimeOnlyWhenNoneIsSet) {
    Start();
    // Sent in reverse order of time, so numbering by order of sending would swap the two badges.
    Send("Second", 48);
    Send("First", 24);
    Background();
    EXPECT_EQ(InCenter("First")->badge, 1);
    EXPECT_EQ(InCenter("Second")->badge, 2);
    // The numbers go to the platform's copies only. Written back into the list, they would look
    // like badges set by the game at the next backgrounding and stop the renumbering.
    for (const auto& p : manager->PendingNotifications) EXPECT_EQ(p->Notification->GetBadgeNumber(), std::nullopt);

    Start(kStart.AddHours(1));
    // Clears what the first run may have left, so only the two notifications below decide the
    // numbering.
    manager->CancelAllNotifications();
    Send("Own badge", 48, true, 5);
    Send("Plain", 24);
    Background();
    EXPECT_EQ(InCenter("Own badge")->badge, 5);
    // One explicit badge turns automatic numbering off for the whole list; otherwise Plain, the
    // earlier of the two, would have received 1.
    EXPECT_EQ(InCenter("Plain")->badge, std::nullopt);
}

TEST_F(GameNotificationsManagerTest, BlankChannelFallsBackToTheDefault) {
    Start();
    // Spaces alone count as no channel, so the text is not passed on as a channel name.
    Send("Blank", 24, true, std::nullopt, "   ");
    Send("Own", 24, true, std::nullopt, "news");
    ASSERT_EQ(manager->PendingNotifications.size(), 2u);
    EXPECT_EQ(manager->PendingNotifications[0]->Notification->GetGroup(), "general");
    EXPECT_EQ(manager->PendingNotifications[1]->Notification->GetGroup(), "news");
    Background();
    EXPECT_EQ(InCenter("Blank")->channel, "general");
}

TEST_F(GameNotificationsManagerTest, CorruptFileIsLoggedMovedAsideAndTheGameStartsEmpty) {
    // Five bytes: one leading byte, then a little-endian count of 0x7FFFFFFF, or 2147483647. The
    // explicit length gives the string its size. The count starts at offset 1 and uses up the
    // file, which is why the expected message speaks of 0 bytes left.
    std::ofstream(SavedFile(), std::ios::binary) << std::string("\x01\xFF\xFF\xFF\x7F", 5);
    Start();
    EXPECT_TRUE(manager->Initialized);
    EXPECT_TRUE(manager->PendingNotifications.empty());
    const auto errors = log.Messages(Engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], SavedFile().string() +
                             ": count 2147483647 at offset 1 does not fit in the 0 bytes left; moved aside as "
                             "notifications.bin.corrupt-20261224-100000, starting with no notifications");
    // The bad file is moved, not copied, so it is kept for inspection and cannot be loaded again
    // by the next run.
    EXPECT_FALSE(std::filesystem::exists(SavedFile()));
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "notifications.bin.corrupt-20261224-100000"));

    // The next save writes a good file again.
    Send("Tomorrow", 24);
    Background();
    EXPECT_EQ(Saved().size(), 1u);
}

TEST_F(GameNotificationsManagerTest, FailedWriteKeepsTheListAndTheNextBackgroundingSavesIt) {
    Start();
    Send("Tomorrow", 24);
    // A file where the folder should be: nothing can be written below it.
    std::ofstream(folder.Path() / "blocked") << "x";
    // Only the saving is redirected; scheduling with the platform does not depend on it, so the
    // notification is still expected in the center after the failed write.
    manager->Serializer = std::make_unique<DefaultPendingNotificationsSerializer>(folder.Path() / "blocked" / "notifications.bin");
    Background();
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
    ASSERT_NE(InCenter("Tomorrow"), nullptr);

    manager->Serializer = std::make_unique<DefaultPendingNotificationsSerializer>(SavedFile());
    Foreground();  // the clear takes it from the platform; memory still has it
    ASSERT_EQ(manager->PendingNotifications.size(), 1u);
    // The list in memory is written again at each backgrounding, so the earlier failure needs no
    // separate retry.
    Background();
    ASSERT_EQ(Saved().size(), 1u);
    EXPECT_EQ(Saved()[0]->GetTitle(), "Tomorrow");
    EXPECT_NE(InCenter("Tomorrow"), nullptr);
}

TEST_F(GameNotificationsManagerTest, GeneratedIdsAreValidAndUniqueUnderAStillClock) {
    Start();  // no frame runs: every id comes from the same moment
    for (int i = 0; i < 3; ++i) manager->SendNotification("Same moment", "b", kStart.AddHours(5));
    std::vector<std::int32_t> ids;
    // value() throws if an id is missing, so this also checks that each notification was given
    // one.
    for (const auto& p : manager->PendingNotifications) ids.push_back(p->Notification->GetId().value());
    std::sort(ids.begin(), ids.end());
    // Sorting puts equal ids next to each other, so finding no equal neighbours means that all
    // three differ.
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
    for (const std::int32_t id : ids) EXPECT_GE(id, 0);

    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    // The smallest 32-bit value has no positive counterpart, as negating it would overflow, so it
    // is mapped to the maximum. Its neighbour kMin + 1 negates to exactly that maximum, so these
    // two hashes share an id.
    EXPECT_EQ(GameNotificationsManager::IdFromHash(kMin), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(GameNotificationsManager::IdFromHash(kMin + 1), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(GameNotificationsManager::IdFromHash(-5), 5);
    EXPECT_EQ(GameNotificationsManager::IdFromHash(7), 7);
}

TEST_F(GameNotificationsManagerTest, NoDefaultChannelSwitchesNotificationsOff) {
    WriteSettings("QueueClearAndReschedule", false);
    Start();
    const auto errors = log.Messages(Engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0],
              "Settings/GameNotificationsSettings.json: defaultNotificationChannel: Must provide a default notification channel in "
              "GameNotificationsSettings. Notifications are off.");
    // With notifications off, creating one gives null, so callers must check the result before
    // filling it in.
    EXPECT_EQ(manager->CreateNotification(), nullptr);
    // Sending and backgrounding must still be harmless in this state: both run, and nothing is
    // queued or scheduled.
    Send("Nothing", 24);
    Background();
    EXPECT_TRUE(manager->PendingNotifications.empty());
    EXPECT_TRUE(Center().Scheduled().empty());
}

TEST_F(GameNotificationsManagerTest, DueInTheForegroundIsDeliveredOrExpiredOnce) {
    for (const char* mode : {"NoQueue", "Queue"}) {
        // Each pass writes its mode before Start, so the manager of that run begins with it.
        WriteSettings(mode);
        Start();
        int delivered = 0, expired = 0;
        manager->LocalNotificationDelivered.AddListener([&](const std::shared_ptr<PendingNotification>&) { ++delivered; });
        manager->LocalNotificationExpired.AddListener([&](const std::shared_ptr<PendingNotification>&) { ++expired; });
        manager->SendNotification("In a second", "b", kStart.AddSeconds(1));
        // Eight frames end before the notification is due and sixteen end after it.
        Step(8);
        EXPECT_EQ(delivered + expired, 0) << mode;
        Step(8);
        // In NoQueue the platform already holds the notification and delivers it. In Queue it was
        // never handed over, since the game stayed in the foreground, so it expires instead.
        EXPECT_EQ(delivered, std::string(mode) == "NoQueue" ? 1 : 0) << mode;
        EXPECT_EQ(expired, std::string(mode) == "Queue" ? 1 : 0) << mode;
        EXPECT_TRUE(manager->PendingNotifications.empty()) << mode;
        // Further frames must not raise either event again for the same notification.
        Step(10);
        EXPECT_EQ(delivered + expired, 1) << mode;
    }
}

TEST_F(GameNotificationsManagerTest, LosingFocusThroughInputSavesTheQueue) {
    Start();
    Send("Tomorrow", 24);
    // The focus change is only queued here and takes effect in the following frame, so this covers
    // the path from input to the manager that calling Background directly would not show.
    runtime->GetService<Engine::Input>().QueueFocus(false);
    Step();
    EXPECT_FALSE(manager->InForeground());
    ASSERT_EQ(Saved().size(), 1u);
    ASSERT_NE(InCenter("Tomorrow"), nullptr);
}

TEST_F(GameNotificationsManagerTest, InitialisingTwiceIsAProgrammingError) {
    Start();
    // Start has already initialised the manager. The try block lets the test check the message as
    // well as the exception type.
    try {
        manager->Initialize();
        FAIL() << "initialised twice";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "NotificationsManager already initialized.");
    }
}

}  // namespace
