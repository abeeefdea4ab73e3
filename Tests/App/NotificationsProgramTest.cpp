// Reminders across real runs of the program: the shipped settings, the desktop store in the data
// folder, and the local clock set from the command line.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "Tests/App/RunLidoro.h"

using namespace AppTests;

namespace {

nlohmann::json Store(const std::string& dataDir) {
    std::ifstream in(dataDir + "/desktop-notifications.json");
    return nlohmann::json::parse(in);
}

}  // namespace

TEST(ProgramNotifications, QuitThenNextDayShowsTheDayReminderAndOpensFromIt) {
    const std::string data = testing::TempDir() + "lidoro-reminders-" + std::to_string(getpid());
    std::filesystem::remove_all(data);
    const std::string common = "--headless --frames 5 --data-dir " + data;

    RunResult first = RunLidoro(common + " --clock \"2026-12-24 10:00:00\"");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_NE(first.output.find("Notification channel registered: lidoro_default (Reminders)"), std::string::npos) << first.output;
    // Quitting lost focus: both reminders went to the desktop store and the queue file.
    EXPECT_EQ(Store(data)["scheduled"].size(), 2u);
    EXPECT_TRUE(std::filesystem::exists(data + "/notifications.bin"));

    RunResult second = RunLidoro(common + " --clock \"2026-12-25 10:00:30\"");
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_NE(second.output.find("[info] Notification shown while away: Your customers are waiting"), std::string::npos) << second.output;
    EXPECT_EQ(second.output.find("Notification shown while away: The pool season is on"), std::string::npos) << second.output;
    const nlohmann::json store = Store(data);
    ASSERT_EQ(store["displayed"].size(), 1u);
    // Rescheduled from the second run's moment: the day reminder again, the three-day one moved on.
    EXPECT_EQ(store["scheduled"].size(), 2u);

    const int shownId = store["displayed"][0]["id"].get<int>();
    RunResult opened = RunLidoro(common + " --clock \"2026-12-25 11:00:00\" --open-notification " + std::to_string(shownId));
    ASSERT_EQ(opened.exitCode, 0) << opened.output;
    EXPECT_NE(opened.output.find("Opened from notification: Your customers are waiting"), std::string::npos) << opened.output;
    std::filesystem::remove_all(data);
}

TEST(ProgramNotifications, BadClockAndNotificationIdAreOptionErrors) {
    struct Case {
        const char* args;
        const char* message;
    };
    for (const Case& c : {Case{"--clock \"2026-02-30 10:00:00\"", "--clock: '2026-02-30 10:00:00' is not a time"},
                          Case{"--clock tomorrow", "--clock: 'tomorrow' is not a time"},
                          Case{"--open-notification x", "--open-notification: 'x' is not a notification id"},
                          Case{"--open-notification 99999999999", "--open-notification: '99999999999' is not a notification id"}}) {
        RunResult r = RunLidoro(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
    }
}
