#pragma once
#include "Engine/Device/DesktopNotificationRecord.h"
#include "Kerno/LocalNotifications/IGameNotification.h"

namespace Ombrix::Kerno::LocalNotifications::Desktop {

// A notification of the desktop's notification store. It always reports a delivery time (the
// start of the calendar until one is set), as phone notifications do; it has no subtitle.
class DesktopGameNotification : public IGameNotification {
public:
    DesktopGameNotification() = default;
    DesktopGameNotification(Engine::DesktopNotificationRecord record, std::optional<std::int32_t> id, std::string deliveredChannel);

    std::optional<std::int32_t> GetId() const override { return Id; }
    void SetId(std::optional<std::int32_t> id) override { Id = id; }
    std::string GetTitle() const override { return record.title; }
    void SetTitle(const std::string& title) override { record.title = title; }
    std::string GetBody() const override { return record.body; }
    void SetBody(const std::string& body) override { record.body = body; }
    std::string GetSubtitle() const override { return {}; }
    void SetSubtitle(const std::string&) override {}
    std::string GetData() const override { return record.data; }
    void SetData(const std::string& data) override { record.data = data; }
    std::string GetGroup() const override { return DeliveredChannel; }
    void SetGroup(const std::string& group) override { DeliveredChannel = group; }
    std::optional<std::int32_t> GetBadgeNumber() const override { return record.badge; }
    void SetBadgeNumber(std::optional<std::int32_t> badge) override { record.badge = badge; }
    bool GetShouldAutoCancel() const override { return record.autoCancel; }
    void SetShouldAutoCancel(bool autoCancel) override { record.autoCancel = autoCancel; }
    std::optional<Engine::DateTime> GetDeliveryTime() const override { return Engine::DateTime::FromTicks(record.fireTicks); }
    // Throws std::invalid_argument naming "value" for none.
    void SetDeliveryTime(std::optional<Engine::DateTime> time) override;
    bool IsScheduled() const override { return Scheduled; }
    std::string GetSmallIcon() const override { return record.smallIcon; }
    void SetSmallIcon(const std::string& icon) override { record.smallIcon = icon; }
    std::string GetLargeIcon() const override { return record.largeIcon; }
    void SetLargeIcon(const std::string& icon) override { record.largeIcon = icon; }

    void OnScheduled() override { Scheduled = true; }
    // The record handed to the store: the channel and id filled in.
    Engine::DesktopNotificationRecord ToRecord() const;

    std::optional<std::int32_t> Id;
    std::string DeliveredChannel;
    bool Scheduled = false;

private:
    Engine::DesktopNotificationRecord record;
};

}  // namespace Ombrix::Kerno::LocalNotifications::Desktop
