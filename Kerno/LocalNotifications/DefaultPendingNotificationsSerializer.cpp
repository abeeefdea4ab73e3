/*
 * Writes the pending notifications to one file and reads them back as objects made by the given
 * platform. PendingNotificationsFormat does the encoding, while this code deals with the folder,
 * the failures and the log. Standard exceptions while writing become false, and read or format
 * errors become nullopt, so the caller carries on without a file.
 */
#include "Kerno/LocalNotifications/DefaultPendingNotificationsSerializer.h"

#include <cstdio>

#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Device/LocalClock.h"
#include "Engine/Files/BinaryFile.h"
#include "Engine/Files/BinaryFormatError.h"
#include "Kerno/LocalNotifications/PendingNotificationsFormat.h"

namespace Ombrix::Kerno::LocalNotifications {

bool DefaultPendingNotificationsSerializer::Serialize(const std::vector<std::shared_ptr<PendingNotification>>& notifications) {
    std::vector<const IGameNotification*> list;
    list.reserve(notifications.size());
    // The list only borrows the notifications; the caller's vector must keep them alive until the
    // write is done.
    for (const auto& p : notifications) list.push_back(p->Notification.get());
    try {
        std::filesystem::create_directories(filename.parent_path());
        Engine::BinaryFile::WriteAll(filename, PendingNotificationsFormat::Write(list));
    } catch (const std::exception& e) {
        Engine::Log::Error(filename.string() + ": cannot be written (" + e.what() + "); the notifications stay queued and are saved at the next backgrounding");
        return false;
    }
    return true;
}

std::optional<std::vector<std::shared_ptr<IGameNotification>>> DefaultPendingNotificationsSerializer::Deserialize(
    IGameNotificationsPlatform& platform) {
    std::optional<std::vector<std::uint8_t>> bytes;
    try {
        bytes = Engine::BinaryFile::ReadAll(filename);
    } catch (const std::exception& e) {
        Engine::Log::Error(filename.string() + ": cannot be read (" + e.what() + ")");
        return std::nullopt;
    }
    // ReadAll can also return no bytes without throwing; that yields no list and logs nothing.
    if (!bytes) return std::nullopt;
    try {
        // The platform creates each object, so the loaded notifications have the type its
        // ScheduleNotification accepts.
        return PendingNotificationsFormat::Read(*bytes, [&] { return platform.CreateNotification(); });
    } catch (const Engine::BinaryFormatError& e) {
        Engine::Log::Error(filename.string() + ": " + e.what() + "; " + MoveAside() + ", starting with no notifications");
        return std::nullopt;
    }
}

std::string DefaultPendingNotificationsSerializer::MoveAside() const {
    Engine::DateTime now = Engine::LocalClock::SystemNow();
    // The runtime's clock is preferred, but the system time already in now serves when no runtime
    // exists.
    if (Engine::Runtime* runtime = Engine::Runtime::TryCurrent()) now = runtime->GetService<Engine::LocalClock>().Now();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", now.Year(), now.Month(), now.Day(), now.Hour(), now.Minute(),
                  now.Second());
    std::filesystem::path aside = filename;
    // A file set aside on 5 March 2024 at 07:08:09 gets ".corrupt-20240305-070809" added after its
    // full name.
    aside += std::string(".corrupt-") + stamp;
    std::error_code ec;
    // The error_code overload reports a failed rename as text; a throw here would escape the
    // handler in Deserialize.
    std::filesystem::rename(filename, aside, ec);
    if (ec) return "it cannot be moved aside (" + ec.message() + ")";
    return "moved aside as " + aside.filename().string();
}

}  // namespace Ombrix::Kerno::LocalNotifications
