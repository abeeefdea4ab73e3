#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "Kerno/LocalNotifications/IGameNotification.h"

namespace Ombrix::Kerno::LocalNotifications {

// The byte layout of the saved pending notifications, little-endian:
//   version (1 byte: 0 or 1), count (int32), then count records of
//   has id (0/1), [id int32], title, body, subtitle, group, [data: version 1 only],
//   has badge (0/1), [badge int32], delivery time (int64 ticks, local time).
// Strings are a 7-bit variable-length byte count and that many UTF-8 bytes.
class PendingNotificationsFormat {
public:
    static constexpr std::uint8_t Version = 1;
    // The smallest record: both flags clear, every string empty, the ticks.
    static constexpr std::size_t kMinRecordBytesV1 = 15;
    static constexpr std::size_t kMinRecordBytesV0 = 14;

    using Factory = std::function<std::shared_ptr<IGameNotification>()>;

    // Throws Engine::BinaryFormatError naming the offset and the problem; never allocates beyond
    // what the input can hold.
    static std::vector<std::shared_ptr<IGameNotification>> Read(std::span<const std::uint8_t> bytes, const Factory& create);
    // Always version 1. Throws std::invalid_argument for text that is not UTF-8.
    static std::vector<std::uint8_t> Write(const std::vector<const IGameNotification*>& notifications);
};

}  // namespace Ombrix::Kerno::LocalNotifications
