/*
 * Carries one desktop notification between the game and the store's record format. The id and
 * channel live outside the record and are merged in only by ToRecord.
 */
#include "Kerno/LocalNotifications/Desktop/DesktopGameNotification.h"

#include <stdexcept>

namespace Ombrix::Kerno::LocalNotifications::Desktop {

DesktopGameNotification::DesktopGameNotification(Engine::DesktopNotificationRecord record, std::optional<std::int32_t> id,
                                                 std::string deliveredChannel)
    : Id(id), DeliveredChannel(std::move(deliveredChannel)), record(std::move(record)) {}

void DesktopGameNotification::SetDeliveryTime(std::optional<Engine::DateTime> time) {
    if (!time) throw std::invalid_argument("value");
    record.fireTicks = time->Ticks();
}

Engine::DesktopNotificationRecord DesktopGameNotification::ToRecord() const {
    Engine::DesktopNotificationRecord r = record;
    r.channel = DeliveredChannel;
    // The record has no empty id, so a missing one becomes 0; the caller must pass Id along to
    // tell the two apart.
    r.id = Id.value_or(0);
    return r;
}

}  // namespace Ombrix::Kerno::LocalNotifications::Desktop
