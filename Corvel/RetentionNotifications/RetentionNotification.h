#pragma once
#include <cstdint>
#include <string>

namespace Ombrix::Corvel::RetentionNotifications {

// One reminder as designers author it: texts and hours from the moment of scheduling.
struct RetentionNotification {
    std::string title;
    std::string body;
    std::int32_t deliveryTime = 0;  // hours

    const std::string& Title() const { return title; }
    const std::string& Body() const { return body; }
    std::int32_t DeliveryTime() const { return deliveryTime; }
    // The same in every run: a reminder scheduled in one run is cancelled by this id in the next.
    std::int32_t Id() const { return HashCode(); }
    // hash(title) + hash(body) + deliveryTime, wrapping at 32 bits.
    std::int32_t HashCode() const;
};

}  // namespace Ombrix::Corvel::RetentionNotifications
