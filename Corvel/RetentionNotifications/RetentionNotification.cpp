/*
 * Derives a reminder's id from its authored values and registers those values as content fields.
 */
#include "Corvel/RetentionNotifications/RetentionNotification.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/StringHash.h"

namespace Ombrix::Corvel::RetentionNotifications {

std::int32_t RetentionNotification::HashCode() const {
    // Added as unsigned because signed overflow is undefined. Raising deliveryTime from 24 to 48
    // moves the id up by 24, modulo 2^32.
    const std::uint32_t sum = Engine::StringHash::Fnv1a32(title) + Engine::StringHash::Fnv1a32(body) + static_cast<std::uint32_t>(deliveryTime);
    return static_cast<std::int32_t>(sum);
}

}  // namespace Ombrix::Corvel::RetentionNotifications

ENGINE_CONTENT_TYPE(Ombrix::Corvel::RetentionNotifications::RetentionNotification) {
    using T = Ombrix::Corvel::RetentionNotifications::RetentionNotification;
    type.Field("title", &T::title).Field("body", &T::body).Field("deliveryTime", &T::deliveryTime);
}
