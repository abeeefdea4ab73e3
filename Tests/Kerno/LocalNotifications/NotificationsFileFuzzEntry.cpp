/*
 * Checks the saved-notifications format by a round trip through memory. RoundTrip decodes the
 * input, encodes the resulting list, decodes that and encodes once more; records are compared
 * field by field and the two encoded buffers byte by byte. The input itself is not compared with
 * the output, since a version 0 file comes back out as version 1. Nothing is kept between calls,
 * so each input stands alone.
 */
#include "Tests/Kerno/LocalNotifications/NotificationsFileFuzzEntry.h"

#include <memory>
#include <span>
#include <stdexcept>
#include <vector>

#include "Engine/Files/BinaryFormatError.h"
#include "Kerno/LocalNotifications/Desktop/DesktopGameNotification.h"
#include "Kerno/LocalNotifications/PendingNotificationsFormat.h"

namespace NotificationsFuzz {
namespace {

using Ombrix::Kerno::LocalNotifications::IGameNotification;
using Ombrix::Kerno::LocalNotifications::PendingNotificationsFormat;

std::vector<std::shared_ptr<IGameNotification>> Read(std::span<const std::uint8_t> bytes) {
    return PendingNotificationsFormat::Read(
        bytes, [] { return std::make_shared<Ombrix::Kerno::LocalNotifications::Desktop::DesktopGameNotification>(); });
}

std::vector<std::uint8_t> Write(const std::vector<std::shared_ptr<IGameNotification>>& list) {
    // The format takes plain pointers that own nothing; list keeps the records alive until the
    // bytes are made.
    std::vector<const IGameNotification*> raw;
    for (const auto& n : list) raw.push_back(n.get());
    return PendingNotificationsFormat::Write(raw);
}

bool Same(const IGameNotification& a, const IGameNotification& b) {
    return a.GetId() == b.GetId() && a.GetTitle() == b.GetTitle() && a.GetBody() == b.GetBody() && a.GetSubtitle() == b.GetSubtitle() &&
           a.GetGroup() == b.GetGroup() && a.GetData() == b.GetData() && a.GetBadgeNumber() == b.GetBadgeNumber() &&
           a.GetDeliveryTime() == b.GetDeliveryTime();
}

}  // namespace

bool RoundTrip(const std::uint8_t* data, std::size_t size, std::string& problem) {
    std::vector<std::shared_ptr<IGameNotification>> first;
    // Only BinaryFormatError counts as a rejection here; another exception type passes out of
    // RoundTrip to the caller.
    try {
        first = Read({data, size});
    } catch (const Engine::BinaryFormatError&) {
        return true;  // rejected with a message: what a bad file should get
    }
    try {
        const std::vector<std::uint8_t> written = Write(first);
        const auto second = Read(written);
        // The sizes must match before the loop below, which indexes second with positions of
        // first.
        if (second.size() != first.size()) {
            problem = "read back " + std::to_string(second.size()) + " records of " + std::to_string(first.size());
            return false;
        }
        for (std::size_t i = 0; i < first.size(); ++i) {
            if (!Same(*first[i], *second[i])) {
                problem = "record " + std::to_string(i) + " differs after writing";
                return false;
            }
        }
        if (Write(second) != written) {
            problem = "writing the records again gives other bytes";
            return false;
        }
    } catch (const std::exception& e) {
        problem = std::string("an accepted file does not survive writing: ") + e.what();
        return false;
    }
    return true;
}

}  // namespace NotificationsFuzz
