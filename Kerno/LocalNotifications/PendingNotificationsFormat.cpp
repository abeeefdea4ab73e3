/*
 * Converts pending notifications to and from the byte layout given in the header. The fields carry
 * no tags, so Read and Write must visit them in the same order, and a change to one needs the same
 * change in the other. Read also accepts version 0, and it throws on malformed input rather than
 * returning the records read so far.
 */
#include "Kerno/LocalNotifications/PendingNotificationsFormat.h"

#include <stdexcept>
#include <string>

#include "Engine/Files/BinaryFormatError.h"
#include "Engine/Files/BinaryReader.h"
#include "Engine/Files/BinaryWriter.h"

namespace Ombrix::Kerno::LocalNotifications {

std::vector<std::shared_ptr<IGameNotification>> PendingNotificationsFormat::Read(std::span<const std::uint8_t> bytes,
                                                                                 const Factory& create) {
    Engine::BinaryReader reader(bytes);
    const std::uint8_t version = reader.ReadByte();
    if (version > Version)
        throw Engine::BinaryFormatError("unknown version " + std::to_string(version) + " at offset 0");
    // The smallest record size lets a count be checked against the bytes left before the reserve
    // below. For version 1 it is two flags, five empty strings of one length byte each and eight
    // bytes of ticks: 2 + 5 + 8 = 15. Version 0 has one string fewer, hence 14.
    const std::size_t count = reader.ReadCount(version == 0 ? kMinRecordBytesV0 : kMinRecordBytesV1);
    std::vector<std::shared_ptr<IGameNotification>> out;
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        std::shared_ptr<IGameNotification> n = create();
        // A logic_error, not a format error: the factory is at fault here, not the bytes.
        if (!n) throw std::logic_error("the notification factory made no notification");
        if (reader.ReadBool()) n->SetId(reader.ReadInt32());
        n->SetTitle(reader.ReadString());
        n->SetBody(reader.ReadString());
        n->SetSubtitle(reader.ReadString());
        n->SetGroup(reader.ReadString());
        if (version != 0) n->SetData(reader.ReadString());
        if (reader.ReadBool()) n->SetBadgeNumber(reader.ReadInt32());
        // Taken before the read, so the error names where the ticks start, not where they end.
        const std::size_t at = reader.Position();
        const std::int64_t ticks = reader.ReadInt64();
        if (ticks < 0 || ticks > Engine::DateTime::kMaxTicks)
            throw Engine::BinaryFormatError("delivery time " + std::to_string(ticks) + " at offset " + std::to_string(at) +
                                            " is outside the calendar");
        n->SetDeliveryTime(Engine::DateTime::FromTicks(ticks));
        out.push_back(std::move(n));
    }
    // Bytes left after the last record mean the count and the content disagree, so the whole input
    // is refused.
    if (!reader.AtEnd())
        throw Engine::BinaryFormatError(std::to_string(reader.Remaining()) + " trailing bytes at offset " + std::to_string(reader.Position()));
    return out;
}

std::vector<std::uint8_t> PendingNotificationsFormat::Write(const std::vector<const IGameNotification*>& notifications) {
    Engine::BinaryWriter w;
    w.WriteByte(Version);
    w.WriteInt32(static_cast<std::int32_t>(notifications.size()));
    for (const IGameNotification* n : notifications) {
        const auto id = n->GetId();
        w.WriteBool(id.has_value());
        if (id) w.WriteInt32(*id);
        w.WriteString(n->GetTitle());
        w.WriteString(n->GetBody());
        w.WriteString(n->GetSubtitle());
        w.WriteString(n->GetGroup());
        w.WriteString(n->GetData());
        const auto badge = n->GetBadgeNumber();
        w.WriteBool(badge.has_value());
        if (badge) w.WriteInt32(*badge);
        const auto time = n->GetDeliveryTime();
        // The time has no presence flag: a missing one is written as 0 and reads back as the time
        // at tick 0, not as empty.
        w.WriteInt64(time ? time->Ticks() : 0);
    }
    return w.TakeBytes();
}

}  // namespace Ombrix::Kerno::LocalNotifications
