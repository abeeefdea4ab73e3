/*
 * Runs the desktop notification center through simulated program restarts and checks what it
 * schedules, shows, delivers and keeps. Start destroys the current Runtime and builds another at a
 * chosen clock time over the same data folder, so whatever survives a restart has to come from
 * disk. The log capture belongs to the fixture and spans those restarts. Time moves either by
 * restarting at a later hour or by running frames of a quarter second.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Runtime.h"
#include "Engine/Device/DesktopNotificationCenter.h"
#include "Engine/Device/LocalClock.h"
#include "Engine/Input/Input.h"
#include "Tests/Engine/Storage/ScopedDataFolder.h"
#include "Tests/Support/LogCapture.h"

namespace {

using Engine::DateTime;
using Engine::DesktopNotificationCenter;
using Engine::DesktopNotificationRecord;

const DateTime kNow = DateTime::FromCivil(2026, 12, 24, 10, 0, 0);

class DesktopNotificationCenterTest : public ::testing::Test {
protected:
    // The program starting (again) at `now`.
    DesktopNotificationCenter& Start(DateTime now) {
        // Assignment alone would build the new Runtime before destroying the old one, leaving two
        // alive over one folder. References returned by an earlier Start must not be used after
        // this.
        runtime.reset();
        Engine::RuntimeOptions options;
        options.fixedDelta = 0.25;
        runtime = std::make_unique<Engine::Runtime>(options);
        runtime->GetService<Engine::LocalClock>().StartAt(now);
        return runtime->GetService<DesktopNotificationCenter>();
    }
    static DesktopNotificationRecord Record(const std::string& title, DateTime at) {
        DesktopNotificationRecord r;
        r.title = title;
        r.channel = "general";
        r.fireTicks = at.Ticks();
        return r;
    }

    // Declared before runtime and so destroyed after it: the folder still exists while the Runtime
    // shuts down.
    TestSupport::ScopedDataFolder folder;
    TestSupport::LogCapture log;
    std::unique_ptr<Engine::Runtime> runtime;
};

TEST_F(DesktopNotificationCenterTest, WhatCameDueWhileClosedIsShownAtStartAndCanOpenTheGame) {
    DesktopNotificationCenter& first = Start(kNow);
    const std::int32_t tomorrow = first.Schedule(Record("Tomorrow", kNow.AddHours(24)), std::nullopt);
    first.Schedule(Record("In three days", kNow.AddHours(72)), 77);
    first.Schedule(Record("Replaced", kNow.AddHours(1)), 77);  // the same id replaces
    EXPECT_EQ(first.Scheduled().size(), 2u);

    DesktopNotificationCenter& next = Start(kNow.AddHours(25));
    // Ordered by due time, not by order of scheduling: Replaced was due at +1 h, Tomorrow at +24
    // h. Had id 77 kept its first time of +72 h, it would still be waiting at +25 h.
    EXPECT_EQ(log.Messages(Engine::LogLevel::Info), (std::vector<std::string>{"Notification shown while away: Replaced",
                                                                             "Notification shown while away: Tomorrow"}));
    ASSERT_EQ(next.Scheduled().size(), 0u);
    ASSERT_EQ(next.Displayed().size(), 2u);

    next.SetLaunchNotificationId(tomorrow);
    ASSERT_TRUE(next.LaunchNotification());
    EXPECT_EQ(next.LaunchNotification()->title, "Tomorrow");
    next.SetLaunchNotificationId(12345);
    EXPECT_FALSE(next.LaunchNotification());
    EXPECT_TRUE(log.Contains("No notification 12345 was shown; opening without one"));
    next.SetLaunchNotificationId(std::nullopt);
    EXPECT_FALSE(next.LaunchNotification());
}

TEST_F(DesktopNotificationCenterTest, DueWhileRunningIsDeliveredWithFocusAndShownWithout) {
    DesktopNotificationCenter& center = Start(kNow);
    std::vector<std::string> delivered;
    center.OnDelivered.AddListener([&](const DesktopNotificationRecord& r) { delivered.push_back(r.title); });
    center.Schedule(Record("Focused", kNow.AddSeconds(1)), std::nullopt);
    // Three frames of 0.25 s reach 0.75 s, short of the 1 s due time; the fourth reaches it
    // exactly.
    runtime->RunFrames(3);
    EXPECT_TRUE(delivered.empty());
    runtime->RunFrames(1);
    EXPECT_EQ(delivered, std::vector<std::string>{"Focused"});

    runtime->GetService<Engine::Input>().SetFocus(false);
    center.Schedule(Record("Away", kNow.AddSeconds(2)), std::nullopt);
    runtime->RunFrames(4);
    EXPECT_EQ(delivered.size(), 1u);
    EXPECT_TRUE(log.Contains("Notification shown while away: Away"));
    EXPECT_TRUE(center.Scheduled().empty());
}

TEST_F(DesktopNotificationCenterTest, CancelledNeverShowsAndAFreshIdIsNeverInUse) {
    DesktopNotificationCenter& center = Start(kNow);
    const std::int32_t a = center.Schedule(Record("A", kNow.AddHours(1)), std::nullopt);
    const std::int32_t b = center.Schedule(Record("B", kNow.AddHours(1)), std::nullopt);
    EXPECT_NE(a, b);
    // With the highest id taken, counting up from it would overflow, so the next fresh id must be
    // found another way.
    center.Schedule(Record("Max", kNow.AddHours(1)), std::numeric_limits<std::int32_t>::max());
    const std::int32_t c = center.Schedule(Record("C", kNow.AddHours(1)), std::nullopt);
    EXPECT_NE(c, a);
    EXPECT_NE(c, b);
    EXPECT_NE(c, std::numeric_limits<std::int32_t>::max());
    center.Cancel(a);
    center.CancelAll();
    Start(kNow.AddHours(2));
    EXPECT_FALSE(log.Contains("Notification shown while away: A"));
}

TEST_F(DesktopNotificationCenterTest, UnreadableStoreStartsEmptyWithOneError) {
    // Valid JSON, but the id is a string. The temporary stream closes at the end of the statement,
    // so the text is on disk before Start.
    std::ofstream(folder.Path() / DesktopNotificationCenter::kFileName) << R"({"scheduled": [{"id": "x"}]})";
    DesktopNotificationCenter& center = Start(kNow);
    EXPECT_TRUE(center.Scheduled().empty());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
    center.Schedule(Record("A", kNow.AddHours(1)), std::nullopt);
    // A is read back after a restart, so the save replaced the bad file. The clock is at kNow
    // again, an hour before A is due, which keeps it scheduled.
    EXPECT_EQ(Start(kNow).Scheduled().size(), 1u);
}

}  // namespace
