/*
 * Builds the icon names used for notifications and describes the settings asset to the content
 * system. Both name getters share one helper, so the small and large icons follow the same rule
 * and differ only in their fallback. The operating mode's value names are registered here too,
 * next to the asset description whose "operatingMode" field has that type.
 */
#include "Kerno/LocalNotifications/GameNotificationsSettings.h"

#include <algorithm>
#include <cctype>

#include "Engine/Content/EnumNames.h"
#include "Engine/Content/TypeBuilder.h"

namespace Ombrix::Kerno::LocalNotifications {
namespace {

std::string IconName(const std::shared_ptr<Engine::Texture>& texture, const char* missing) {
    if (!texture) return std::string("ic_") + missing;
    // Works on a copy, so lowering the case leaves the texture's own name alone: "Bell_Small"
    // gives "ic_bell_small".
    std::string name = texture->GetName();
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char can hold for non-ASCII bytes.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return "ic_" + name;
}

}  // namespace

std::string GameNotificationsSettings::NotificationIconSmallName() const { return IconName(notificationIconSmall, "small_icon_missing"); }
std::string GameNotificationsSettings::NotificationIconLargeName() const { return IconName(notificationIconLarge, "large_icon_missing"); }

}  // namespace Ombrix::Kerno::LocalNotifications

namespace LN = Ombrix::Kerno::LocalNotifications;

// The bool exists only so that its initialiser makes the call during static initialisation.
// Combined values are listed under names of their own, such as "QueueAndClear" for 1 | 2 = 3.
[[maybe_unused]] static const bool kModeNames = Engine::EnumNames<LN::GameNotificationsManagerOperatingMode>::Set({
    {"NoQueue", LN::GameNotificationsManagerOperatingMode::NoQueue},
    {"Queue", LN::GameNotificationsManagerOperatingMode::Queue},
    {"ClearOnForegrounding", LN::GameNotificationsManagerOperatingMode::ClearOnForegrounding},
    {"QueueAndClear", LN::GameNotificationsManagerOperatingMode::QueueAndClear},
    {"RescheduleAfterClearing", LN::GameNotificationsManagerOperatingMode::RescheduleAfterClearing},
    {"QueueClearAndReschedule", LN::GameNotificationsManagerOperatingMode::QueueClearAndReschedule},
});

ENGINE_CONTENT_TYPE(LN::GameNotificationsSettings) {
    using T = LN::GameNotificationsSettings;
    type.Base<Ombrix::Kerno::SettingsAsset<T>>()
        .Field("isNotificationsActive", &T::isNotificationsActive)
        .Field("operatingMode", &T::operatingMode)
        .Field("autoBadging", &T::autoBadging)
        .Field("enableCustomVibrationPatternOnAndroidNotificationChannels", &T::enableCustomVibrationPatternOnAndroidNotificationChannels)
        .Field("notificationIconSmall", &T::notificationIconSmall)
        .Field("notificationIconLarge", &T::notificationIconLarge)
        .Field("defaultNotificationChannel", &T::defaultNotificationChannel)
        .Field("channelsToRegister", &T::channelsToRegister);
}
