#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

#include "Kerno/LocalNotifications/IPendingNotificationsSerializer.h"

namespace Ombrix::Kerno::LocalNotifications {

// Keeps the pending notifications in one file. A file that cannot be read is logged once (file,
// offset, problem), moved aside as "<name>.corrupt-<timestamp>" so nothing is lost, and the game
// starts with none.
class DefaultPendingNotificationsSerializer : public IPendingNotificationsSerializer {
public:
    static constexpr std::uint8_t Version = 1;

    explicit DefaultPendingNotificationsSerializer(std::filesystem::path filename) : filename(std::move(filename)) {}

    bool Serialize(const std::vector<std::shared_ptr<PendingNotification>>& notifications) override;
    std::optional<std::vector<std::shared_ptr<IGameNotification>>> Deserialize(IGameNotificationsPlatform& platform) override;

    const std::filesystem::path& GetFilename() const { return filename; }

private:
    // What became of the file, for the log line.
    std::string MoveAside() const;

    std::filesystem::path filename;
};

}  // namespace Ombrix::Kerno::LocalNotifications
