#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/Event.h"
#include "Engine/Core/FrameSystem.h"
#include "Engine/Device/DesktopNotificationRecord.h"

namespace Engine {

class Runtime;

// The desktop's local notification service (`Runtime::GetService<DesktopNotificationCenter>()`):
// what a phone's notification centre does for a game, kept in "desktop-notifications.json" in the
// data folder so it outlives the program. Scheduled notifications whose time comes while the
// program runs are delivered to OnDelivered when it has focus, else shown (logged) as if the player
// were away; those whose time came while it was closed are shown when the centre starts.
class DesktopNotificationCenter : public FrameSystem {
public:
    static constexpr const char* kFileName = "desktop-notifications.json";
    // Shown notifications are kept for --open-notification; the oldest go first.
    static constexpr std::size_t kMaxDisplayed = 32;

    explicit DesktopNotificationCenter(Runtime& runtime);
    ~DesktopNotificationCenter() override;
    DesktopNotificationCenter(const DesktopNotificationCenter&) = delete;
    DesktopNotificationCenter& operator=(const DesktopNotificationCenter&) = delete;

    // Registering a channel again replaces its name.
    void RegisterChannel(const std::string& id, const std::string& name);
    bool HasChannel(const std::string& id) const;
    const std::vector<std::string>& ChannelIds() const { return channelIds_; }

    // Schedules the record under its id, replacing one scheduled under the same id; with no id, the
    // centre picks a free one. Returns the id.
    std::int32_t Schedule(DesktopNotificationRecord record, std::optional<std::int32_t> id);
    void Cancel(std::int32_t id);
    void CancelAll();
    void Dismiss(std::int32_t id);
    void DismissAll();

    const std::vector<DesktopNotificationRecord>& Scheduled() const { return scheduled_; }
    const std::vector<DesktopNotificationRecord>& Displayed() const { return displayed_; }

    // The notification the player opened the program from (--open-notification ID): one shown
    // earlier under that id; nothing when no id was given or none was shown under it.
    void SetLaunchNotificationId(std::optional<std::int32_t> id);
    std::optional<DesktopNotificationRecord> LaunchNotification() const;

    // A scheduled notification came due while the program has focus.
    Event<const DesktopNotificationRecord&> OnDelivered;

    void RunStage(FrameStage stage) override;

private:
    std::filesystem::path FilePath() const;
    void Load();
    void Save() const;
    void Show(DesktopNotificationRecord record);
    // Removes the scheduled notifications whose time has come, earliest first.
    std::vector<DesktopNotificationRecord> TakeDue();

    Runtime& runtime_;
    std::vector<std::string> channelIds_;
    std::vector<DesktopNotificationRecord> scheduled_;
    std::vector<DesktopNotificationRecord> displayed_;
    std::optional<std::int32_t> launchId_;
};

}  // namespace Engine
