/*
 * Makes notification channels loadable as content by registering the names of their two enums and
 * binding each authored field to its key.
 */
#include "Kerno/LocalNotifications/GameNotificationChannel.h"

#include "Engine/Content/EnumNames.h"
#include "Engine/Content/TypeBuilder.h"

namespace LN = Ombrix::Kerno::LocalNotifications;

// The bool exists only so that its initializer runs during static initialization and registers the
// names without an explicit call.
[[maybe_unused]] static const bool kChannelEnumNames = [] {
    Engine::EnumNames<LN::NotificationStyle>::Set({{"None", LN::NotificationStyle::None},
                                                   {"NoSound", LN::NotificationStyle::NoSound},
                                                   {"Default", LN::NotificationStyle::Default},
                                                   {"Popup", LN::NotificationStyle::Popup}});
    Engine::EnumNames<LN::PrivacyMode>::Set(
        {{"Secret", LN::PrivacyMode::Secret}, {"Private", LN::PrivacyMode::Private}, {"Public", LN::PrivacyMode::Public}});
    return true;
}();

ENGINE_CONTENT_TYPE(LN::GameNotificationChannel) {
    using T = LN::GameNotificationChannel;
    // These keys and the enum names above are what content refers to, so renaming one also means
    // changing the content that uses it.
    type.Base<Engine::Asset>()
        .Field("id", &T::id)
        .Field("channelName", &T::channelName)
        .Field("description", &T::description)
        .Field("showsBadge", &T::showsBadge)
        .Field("showLights", &T::showLights)
        .Field("vibrates", &T::vibrates)
        .Field("highPriority", &T::highPriority)
        .Field("style", &T::style)
        .Field("privacy", &T::privacy)
        .Field("vibrationPattern", &T::vibrationPattern);
}
