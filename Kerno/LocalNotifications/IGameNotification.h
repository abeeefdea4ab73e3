/*
 * Gives the manager, the platform and the saved format one common view of a notification. The
 * platform creates the concrete object, the setters fill it, and the platform is then handed it to
 * schedule. Id, badge number and delivery time are optional, so "not set" stays distinct from
 * zero; the text fields have no such distinction.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "Engine/Device/DateTime.h"

namespace Ombrix::Kerno::LocalNotifications {

// A local notification, whatever platform shows it. Missing strings are empty.
class IGameNotification {
public:
    // Lets an implementation be destroyed correctly through a pointer to this interface.
    virtual ~IGameNotification() = default;

    // The saved format writes a flag before the id, so an id of 0 is not confused with having
    // none.
    virtual std::optional<std::int32_t> GetId() const = 0;
    virtual void SetId(std::optional<std::int32_t> id) = 0;
    virtual std::string GetTitle() const = 0;
    virtual void SetTitle(const std::string& title) = 0;
    virtual std::string GetBody() const = 0;
    virtual void SetBody(const std::string& body) = 0;
    virtual std::string GetSubtitle() const = 0;
    virtual void SetSubtitle(const std::string& subtitle) = 0;
    virtual std::string GetData() const = 0;
    virtual void SetData(const std::string& data) = 0;
    virtual std::string GetGroup() const = 0;
    virtual void SetGroup(const std::string& group) = 0;
    virtual std::optional<std::int32_t> GetBadgeNumber() const = 0;
    virtual void SetBadgeNumber(std::optional<std::int32_t> badge) = 0;
    virtual bool GetShouldAutoCancel() const = 0;
    virtual void SetShouldAutoCancel(bool autoCancel) = 0;
    virtual std::optional<Engine::DateTime> GetDeliveryTime() const = 0;
    virtual void SetDeliveryTime(std::optional<Engine::DateTime> time) = 0;
    virtual bool IsScheduled() const = 0;
    // Known to be scheduled with the platform already (reloaded while the platform keeps it).
    virtual void OnScheduled() = 0;
    virtual std::string GetSmallIcon() const = 0;
    virtual void SetSmallIcon(const std::string& icon) = 0;
    virtual std::string GetLargeIcon() const = 0;
    virtual void SetLargeIcon(const std::string& icon) = 0;
};

}  // namespace Ombrix::Kerno::LocalNotifications
