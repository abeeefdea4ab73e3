/*
 * Gives notification tests a game that can be started, sent to the background and started again.
 * The constructor writes a channel and a settings asset; Start builds a fresh runtime over that
 * content and fetches the manager, and the small helpers then work on that pair. They dereference
 * pointers that stay null until the first Start, so a test calls it before them. The data folder
 * belongs to the fixture and not to the runtime, so what one run saves is there for the next.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Engine/Content/AssetDatabase.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Device/DesktopNotificationCenter.h"
#include "Engine/Device/LocalClock.h"
#include "Engine/Input/Input.h"
#include "Kerno/LocalNotifications/GameNotificationsManager.h"
#include "Tests/Engine/Content/TempContent.h"
#include "Tests/Engine/Storage/ScopedDataFolder.h"
#include "Tests/Support/LogCapture.h"

namespace KernoTests {

// Notification settings of the test's own content, a data folder that outlives restarts of the
// runtime (the game closed and opened again), and a local clock that starts at a fixed time and
// runs on with the frames.
class NotificationsFixture : public ::testing::Test {
protected:
    static constexpr const char* kChannel = R"({"Class": "GameNotificationChannel", "id": "general", "channelName": "General"})";

    NotificationsFixture() {
        content.Write("Resources/Data/Notification Channels/General.json", kChannel);
        WriteSettings("QueueClearAndReschedule");
    }
    // The runtime goes first, while the folder, the content and the log capture still exist.
    ~NotificationsFixture() override { runtime.reset(); }

    // Without defaultChannel the key is left out of the JSON altogether, while autoBadging is
    // written as true or false either way.
    void WriteSettings(const std::string& mode, bool defaultChannel = true, bool autoBadging = true) {
        content.Write("Resources/Settings/GameNotificationsSettings.json",
                      std::string(R"({"Class": "GameNotificationsSettings", "isNotificationsActive": true, "operatingMode": ")") + mode +
                          R"(", "autoBadging": )" + (autoBadging ? "true" : "false") +
                          (defaultChannel ? R"(, "defaultNotificationChannel": "Data/Notification Channels/General")" : "") +
                          R"(, "channelsToRegister": ["Data/Notification Channels/General"]})");
    }

    // The game starting (again) at `now`, with the manager created as at start-up.
    Ombrix::Kerno::LocalNotifications::GameNotificationsManager& Start(Engine::DateTime now = kStart) {
        // The old runtime is torn down before the new one is built, so the two never exist
        // together.
        runtime.reset();
        Engine::RuntimeOptions options;
        options.fixedDelta = 0.1;
        runtime = std::make_unique<Engine::Runtime>(options);
        // Content and clock are in place before the manager is created, so it meets the test's
        // settings and time from the start.
        runtime->GetService<Engine::AssetDatabase>().SetContentRoot(content.Root());
        runtime->GetService<Engine::LocalClock>().StartAt(now);
        manager = Ombrix::Kerno::LocalNotifications::GameNotificationsManager::CreateIfDoesntExist(true);
        return *manager;
    }

    void Step(int frames = 1) { runtime->RunFrames(frames); }
    Engine::DesktopNotificationCenter& Center() { return runtime->GetService<Engine::DesktopNotificationCenter>(); }
    void Background() { manager->OnApplicationFocus(false); }
    void Foreground() { manager->OnApplicationFocus(true); }
    std::filesystem::path SavedFile() const { return folder.Path() / "notifications.bin"; }

    static inline const Engine::DateTime kStart = Engine::DateTime::FromCivil(2026, 12, 24, 10, 0, 0);

    TestSupport::ScopedDataFolder folder;
    ContentTests::TempContent content;
    TestSupport::LogCapture log;
    std::unique_ptr<Engine::Runtime> runtime;
    Ombrix::Kerno::LocalNotifications::GameNotificationsManager* manager = nullptr;
};

}  // namespace KernoTests
